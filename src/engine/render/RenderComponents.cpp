#include "engine/render/RenderComponents.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/VideoPlayer.hpp"

namespace eng {

void RegisterRenderComponents(TypeRegistry& r) {
  r.RegisterEnum<TextAlign>("TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  r.RegisterEnum<TextMeshLang>(
      "TextMeshLang", {{"Default", 0}, {"SimplifiedChinese", 1}, {"TraditionalChinese", 2}, {"Latin", 3}});

  r.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("isMain", &Camera::isMain);

  r.Register<SpriteRenderer>("SpriteRenderer")
      .Field("picture", &SpriteRenderer::picture, PicturePath)
      .Field("size", &SpriteRenderer::size)
      .Field("color", &SpriteRenderer::color)
      .Field("opacity", &SpriteRenderer::opacity)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("tile", &SpriteRenderer::tile)
      .Op("SetPicture", &SpriteRenderer::SetPicture);

  r.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("color", &TextMesh::color)
      .Field("alignment", &TextMesh::alignment)
      .Field("maxWidth", &TextMesh::maxWidth)
      .Field("language", &TextMesh::language)
      .Field("sortingLayer", &TextMesh::sortingLayer)
      .Field("sortingOrder", &TextMesh::sortingOrder)
      .Op("SetText", &TextMesh::SetText);

  r.Register<FollowCamera>("FollowCamera")
      .Field("follow", &FollowCamera::follow)
      .Field("lensOrthoSize", &FollowCamera::lensOrthoSize)
      .Field("damping", &FollowCamera::damping)
      .Field("deadzone", &FollowCamera::deadzone)
      .Field("offset", &FollowCamera::offset)
      .Field("priority", &FollowCamera::priority)
      .Op("SetLensOrthoSize", &FollowCamera::SetLensOrthoSize)
      .Op("SnapToTarget", &FollowCamera::SnapToTarget);

  r.Register<CameraConfiner>("CameraConfiner").Field("points", &CameraConfiner::points);

  r.Register<CameraDriver>("CameraDriver");

  r.Register<VideoPlayer>("VideoPlayer")
      .Field("clipPath", &VideoPlayer::clipPath, VideoPath)
      .Field("playOnStart", &VideoPlayer::playOnStart)
      .Field("sortingLayer", &VideoPlayer::sortingLayer)
      .Field("sortingOrder", &VideoPlayer::sortingOrder)
      .Field("m_OnFinished", &VideoPlayer::m_OnFinished)
      .Property("isPlaying", [](const VideoPlayer& v) { return v.IsPlaying(); })
      .Op("Play", &VideoPlayer::Play)
      .Op("Skip", &VideoPlayer::Skip)
      .Op("Stop", &VideoPlayer::Stop);
}

}  // namespace eng
