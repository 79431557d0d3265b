/*
 * Puts CharacterAnim in ahead of PlayerAnim and NPCAnim, which name it as their base;
 * FrameAnimation names none and stands on its own.
 */
#include "actors/AnimationRegistration.hpp"

#include "actors/CharacterAnim.hpp"
#include "actors/FrameAnimation.hpp"
#include "actors/NPCAnim.hpp"
#include "actors/PlayerAnim.hpp"
#include "engine/data/TypeRegistry.hpp"

void RegisterAnimationComponents(eng::TypeRegistry& registry) {
  registry.Register<CharacterAnim>("CharacterAnim");
  registry.Register<PlayerAnim>("PlayerAnim", "CharacterAnim");
  registry.Register<NPCAnim>("NPCAnim", "CharacterAnim");
  registry.Register<FrameAnimation>("FrameAnimation");
}
