/*
 * Hands the caller's type registry two enums and the drawing components, and keeps no state of its
 * own.
 */
#include "engine/render/RenderComponents.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/detail/Backdrop.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/VideoPlayer.hpp"

namespace eng {

void RegisterRenderComponents(TypeRegistry& r) {
  r.RegisterEnum<TextAlign>();
  r.RegisterEnum<TextMeshLang>();

  // Each name is a literal separate from the C++ class name, so renaming a class leaves its
  // registered name as it was. The enums above are registered without one.
  r.Register<Camera>("Camera");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Backdrop>("Backdrop");
  r.Register<TextMesh>("TextMesh");
  r.Register<FollowCamera>("FollowCamera");
  r.Register<CameraConfiner>("CameraConfiner");
  r.Register<CameraDriver>("CameraDriver");
  r.Register<VideoPlayer>("VideoPlayer");
}

}  // namespace eng
