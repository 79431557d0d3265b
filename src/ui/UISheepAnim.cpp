#include "ui/UISheepAnim.hpp"

#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void UISheepAnim::Start() {
  if (!animator) {
    eng::Log::ErrorS("UISheepAnim: ", node()->Path(), " has no animator");
    return;
  }
  animator->SetInteger(Key_PlayerState, animationState);
}
