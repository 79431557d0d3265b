#include "ui/UISheepAnim.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"

void UISheepAnim::Start() {
  if (!animator) {
    eng::Log::ErrorS("UISheepAnim: ", node()->Path(), " has no animator");
    return;
  }
  animator->SetInteger(Key_PlayerState, animationState);
}
