#pragma once
// Registers the character animation components (PlayerAnim, NPCAnim) and the flip-book effect
// (FrameAnimation).
namespace eng {
class TypeRegistry;
}

void RegisterAnimationComponents(eng::TypeRegistry& registry);
