#include "ui/UISheepAnim.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void UISheepAnim::Start() {
  if (!animator) {
    eng::Log::ErrorS("UISheepAnim: ", node()->Path(), " has no animator");
    return;
  }
  animator->SetInteger(Key_PlayerState, animationState);
}

void UISheepAnim::Bind(eng::TypeBuilder<UISheepAnim>& b) {
  b.Field("animator", &UISheepAnim::animator, eng::Required)
      .Field("animationState", &UISheepAnim::animationState)
      .Field("Key_PlayerState", &UISheepAnim::Key_PlayerState);
}
