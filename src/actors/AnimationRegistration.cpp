#include "actors/AnimationRegistration.hpp"

#include "actors/FrameAnimation.hpp"
#include "actors/NPCAnim.hpp"
#include "actors/NPCCtrl.hpp"
#include "actors/PlayerAnim.hpp"
#include "actors/PlayerCtrl.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"

void RegisterAnimationComponents(eng::TypeRegistry& registry) {
  // The animator and controller references are looked up on first use unless data names them.
  registry.Register<PlayerAnim>("PlayerAnim")
      .Field("deathEffect", &PlayerAnim::deathEffect, eng::TemplatePath)
      .Field("m_Ani", &PlayerAnim::m_Ani)
      .Field("m_playerCtrl", &PlayerAnim::m_playerCtrl)
      .Op("Kill", &PlayerAnim::Kill);
  registry.Register<NPCAnim>("NPCAnim")
      .Field("deathEffect", &NPCAnim::deathEffect, eng::TemplatePath)
      .Field("m_Ani", &NPCAnim::m_Ani)
      .Field("m_npcCtrl", &NPCAnim::m_npcCtrl)
      .Op("Kill", &NPCAnim::Kill);
  registry.Register<FrameAnimation>("FrameAnimation")
      .Field("spriteR", &FrameAnimation::spriteR)
      .Field("spriteList", &FrameAnimation::spriteList, eng::PicturePath)
      .Field("aniRate", &FrameAnimation::aniRate)
      .Field("OnFinish", &FrameAnimation::OnFinish)
      .Field("curIndex", &FrameAnimation::curIndex)
      .Op("PlayAnimation", &FrameAnimation::PlayAnimation);
}
