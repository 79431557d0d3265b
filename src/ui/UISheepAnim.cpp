#include "ui/UISheepAnim.hpp"

#include "core/PlayerOptions.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/UiImage.hpp"

void UISheepAnim::Awake() {
  ShowFramesOnPicture();
}

void UISheepAnim::ShowFramesOnPicture() {
  // A sheep drawn as a screen picture has no SpriteRenderer: its frames go to the picture.
  if (!animator || sinkSet_) return;
  eng::Node* at = animator->node();
  if (at->GetComponentInChildren<eng::SpriteRenderer>(true)) return;
  eng::Handle<eng::UiImage> image = at->GetComponent<eng::UiImage>();
  if (!image) return;
  // The lambda keeps a handle and tests it for each frame, so an image destroyed before the
  // animator is skipped.
  animator->SetFrameSink([image](const std::string& picture) {
    if (image) image->SetSprite(picture);
  });
  sinkSet_ = true;
}

void UISheepAnim::Start() {
  if (!animator) {
    eng::Log::ErrorS("UISheepAnim: ", node()->Path(), " has no animator");
    return;
  }
  ShowFramesOnPicture();  // an animator given after creation
  animator->SetInteger(Key_PlayerState, animationState);
}

void UISheepAnim::Update() {
  // With reduced motion the menu's sheep holds its pose (its drift stops too).
  if (animator) animator->speed = PlayerOptions::ReducedMotion() ? 0.f : 1.f;
}

void UISheepAnim::Bind(eng::TypeBuilder<UISheepAnim>& b) {
  b.Field("animator", &UISheepAnim::animator, eng::Required)
      .Field("animationState", &UISheepAnim::animationState)
      .Field("Key_PlayerState", &UISheepAnim::Key_PlayerState);
}
