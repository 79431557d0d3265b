#pragma once
// Plays a clip full screen against game time: the splash movie. The picture fills the screen,
// cropping what does not fit. m_OnFinished is raised once per Play: when the clip has ended,
// when it is skipped (a touch calls Skip), or at once when the clip cannot be played.
#include <memory>
#include <string>

#include "engine/data/Events.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/render/RenderLayer.hpp"
#include "engine/render/VideoDecoder.hpp"

namespace eng {

class VideoPlayer : public Component, public RenderLayer {
 public:
  static void Bind(TypeBuilder<VideoPlayer>& b);

  std::string clipPath;  // data path, e.g. "Video/splash.webm"
  bool playOnStart = false;
  int sortingLayer = 100;  // screen space, above ordinary UI
  int sortingOrder = 0;
  VoidEvent m_OnFinished;

  void Play();
  void Skip();
  void Stop();  // ends playback without raising m_OnFinished
  bool IsPlaying() const { return playing_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Collect(DrawList& list, const Camera2D& camera) override;

 private:
  void Finish();
  void Detach();

  VideoDecoder decoder_;
  std::shared_ptr<Texture> texture_;  // streaming, the clip's size
  int uploadedFrame_ = -1;
  bool playing_ = false;
  bool attached_ = false;
};

}  // namespace eng
