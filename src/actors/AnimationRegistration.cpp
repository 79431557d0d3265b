#include "actors/AnimationRegistration.hpp"

#include "actors/FrameAnimation.hpp"
#include "engine/TypeRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"

void RegisterAnimationComponents(eng::TypeRegistry& registry) {
  registry.Register<FrameAnimation>("FrameAnimation")
      .Field("spriteR", &FrameAnimation::spriteR)
      .Field("spriteList", &FrameAnimation::spriteList)
      .Field("aniRate", &FrameAnimation::aniRate)
      .Field("OnFinish", &FrameAnimation::OnFinish)
      .Field("curIndex", &FrameAnimation::curIndex)
      .Op("PlayAnimation", &FrameAnimation::PlayAnimation);
}
