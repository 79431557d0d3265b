/*
 * Runs a clip from Play to a single finish event and draws its current frame as a screen layer.
 * Update moves the decoder's clock, while Collect uploads and draws whatever frame the decoder
 * then holds, so playback goes on even when nothing is drawn. The playing flag guards the event,
 * and the attached flag pairs adding the layer with removing it.
 */
#include "engine/render/VideoPlayer.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"

namespace eng {

void VideoPlayer::Start() {
  if (playOnStart) Play();
}

void VideoPlayer::Play() {
  Stop();
  const auto full = Resources::FullPath(clipPath);
  playing_ = true;
  // The texture may be reused from an earlier clip of the same size; without this reset, equal
  // frame numbers would leave the old picture in it.
  uploadedFrame_ = -1;
  if (!full || !decoder_.Open(full->string())) {
    Log::ErrorS("VideoPlayer: cannot play '", clipPath, "'");
    // Raises the event before Play returns, so listeners must already be in place.
    Finish();
    return;
  }
  if (RenderSystem* system = RenderSystem::Current()) {
    system->AddLayer(this);
    attached_ = true;
  }
}

void VideoPlayer::Skip() {
  if (!playing_) return;
  decoder_.Close();
  Finish();
}

void VideoPlayer::Stop() {
  playing_ = false;
  decoder_.Close();
  Detach();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  decoder_.Advance(Time::Delta());
  if (decoder_.Finished()) Finish();
}

// State is cleared and the layer removed before the event, so a listener may call Play again
// without this call undoing it.
void VideoPlayer::Finish() {
  playing_ = false;
  Detach();
  m_OnFinished.Invoke();
}

// The render system was given a raw pointer to this object, so it must be taken back before the
// object dies. The flag makes repeated calls harmless, as when OnDisable and OnDestroy both stop
// playback.
void VideoPlayer::Detach() {
  if (!attached_) return;
  attached_ = false;
  if (RenderSystem* system = RenderSystem::Current()) system->RemoveLayer(this);
}

void VideoPlayer::OnDisable() {
  Stop();
}
void VideoPlayer::OnDestroy() {
  Stop();
}

void VideoPlayer::Collect(DrawList& list, const Camera2D& camera) {
  if (!playing_ || decoder_.CurrentFrame().empty()) return;
  RenderSystem* system = RenderSystem::Current();
  SDL_Renderer* renderer = system ? system->SdlRenderer() : nullptr;
  if (!renderer) return;
  const int w = decoder_.Width();
  const int h = decoder_.Height();
  if (!texture_ || texture_->PixelWidth() != w || texture_->PixelHeight() != h) {
    SDL_Texture* sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!sdl) {
      Log::ErrorS("VideoPlayer: no texture: ", SDL_GetError());
      return;
    }
    texture_ =
        std::make_shared<Texture>(sdl, w, h, Vec2{static_cast<float>(w), static_cast<float>(h)}, clipPath);
    // A new texture has no pixels yet, so the current frame must be uploaded even if it was
    // before.
    uploadedFrame_ = -1;
  }
  // Frames are uploaded when drawn, so a headless run that never draws never uploads.
  if (uploadedFrame_ != decoder_.FrameNumber()) {
    SDL_UpdateTexture(texture_->Sdl(), nullptr, decoder_.CurrentFrame().data(), decoder_.Pitch());
    uploadedFrame_ = decoder_.FrameNumber();
  }
  // Fill the screen, cropping the overflow.
  const float scale = std::max(camera.screenSize.x / w, camera.screenSize.y / h);
  // The larger ratio wins: a 1600x900 clip on an 800x600 screen scales by 0.667 to about 1067x600,
  // losing some 133 pixels on each side.
  SpriteDraw draw;
  draw.texture = texture_;
  draw.centre = camera.screenSize * 0.5f;
  draw.size = {w * scale, h * scale};
  list.AddSprite(draw, {DrawSpace::Screen, sortingLayer, sortingOrder});
}

void VideoPlayer::Bind(TypeBuilder<VideoPlayer>& b) {
  b.Field("clipPath", &VideoPlayer::clipPath, VideoPath)
      .Field("playOnStart", &VideoPlayer::playOnStart)
      .Field("sortingLayer", &VideoPlayer::sortingLayer)
      .Field("sortingOrder", &VideoPlayer::sortingOrder)
      .Field("m_OnFinished", &VideoPlayer::m_OnFinished)
      .Property("isPlaying", &VideoPlayer::IsPlaying)
      .Op("Play", &VideoPlayer::Play)
      .Op("Skip", &VideoPlayer::Skip)
      .Op("Stop", &VideoPlayer::Stop);
}

}  // namespace eng
