/*
 * Steps a sprite through a list of pictures by rescheduling FrameStep, then tweens its opacity to
 * zero and raises OnFinish. curIndex carries the progress between calls; once it reaches the
 * list's size, the next step starts the fade, which an empty list does at once.
 */
#include "actors/FrameAnimation.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"

void FrameAnimation::PlayAnimation() {
  FrameStep();
}

void FrameAnimation::FrameStep() {
  eng::SpriteRenderer* sprite = spriteR.Get();
  if (!sprite) {
    eng::Log::ErrorS("FrameAnimation on '", node()->Path(), "': no spriteR");
    return;
  }
  if (curIndex < static_cast<int>(spriteList.size())) {
    sprite->SetPicture(spriteList[curIndex]);
    ++curIndex;
    // The last picture also gets its full time: three pictures at 0.1 s start fading at about 0.3
    // s and finish at about 0.5 s.
    Invoke("FrameStep", aniRate, [this] { FrameStep(); });
    return;
  }
  // The tween's callbacks hold a handle, so a renderer that goes away during the fade is no longer
  // touched.
  eng::Handle<eng::SpriteRenderer> target(sprite);
  eng::Engine::Get()
      .TweenSystem()
      .To(
          this, [target] { return target ? target->opacity : 0.f; },
          [target](float v) {
            if (target) target->opacity = v;
          },
          0.f, 2 * aniRate)
      .OnComplete([this] { OnFinish.Invoke(); });
}

void FrameAnimation::Bind(eng::TypeBuilder<FrameAnimation>& b) {
  b.Field("spriteR", &FrameAnimation::spriteR, eng::Required)
      .Field("spriteList", &FrameAnimation::spriteList, eng::PicturePath)
      .Field("aniRate", &FrameAnimation::aniRate)
      .Field("OnFinish", &FrameAnimation::OnFinish)
      .Field("curIndex", &FrameAnimation::curIndex)
      .Op("PlayAnimation", &FrameAnimation::PlayAnimation);
}
