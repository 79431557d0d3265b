/*
 * Searches the scene afresh for each call; a miss is logged and returns null.
 */
#include "game/IAdMediator.hpp"

#include "engine/services/Log.hpp"
#include "game/SceneLookup.hpp"

IAdMediator* AdMediatorFor(std::string_view call, std::string_view note) {
  IAdMediator* ads = FindInScene<IAdMediator>();
  if (!ads) eng::Log::ErrorS("SDKManagerV2 missing: ", call, " skipped", note);
  return ads;
}
