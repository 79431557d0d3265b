#pragma once
// Data binding for the drawing components: Camera, SpriteRenderer, Backdrop, TextMesh, FollowCamera,
// CameraConfiner, CameraDriver and VideoPlayer, plus the TextAlign and TextMeshLang enums.
namespace eng {

class TypeRegistry;

void RegisterRenderComponents(TypeRegistry& registry);

}  // namespace eng
