/*
 * Forwards each call unchanged to the bridge that Platform supplies at that moment, and keeps no
 * state itself.
 */
#include "engine/platform/AppBridge.hpp"

#include "engine/platform/Platform.hpp"

namespace eng {

std::string AppBridge::GetChannel() {
  return Platform::Bridge().GetChannel();
}

void AppBridge::Share(const std::string& text) {
  Platform::Bridge().Share(text);
}

void AppBridge::OpenOnPelto(const std::string& gameId) {
  Platform::Bridge().OpenOnPelto(gameId);
}

}  // namespace eng
