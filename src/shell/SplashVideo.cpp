/*
 * Plays the splash movie and then loads the main scene. Start wires the player's finished event to
 * LoadMain, and Update watches for a press that cuts the movie short. Several paths can reach
 * LoadMain, so done_ lets only the first one load the scene.
 */
#include "shell/SplashVideo.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/VideoPlayer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void SplashVideo::Start() {
  auto* player = node()->GetComponent<eng::VideoPlayer>();
  if (!player) {
    eng::Log::Error("SplashVideo: no VideoPlayer on " + node()->Name());
    LoadMain();
    return;
  }
  player->clipPath = videoUrl;
  // Added before Play, so that a finish raised early is not missed.
  player->m_OnFinished.AddListener([this] { LoadMain(); }, this);
  player->Play();
}

void SplashVideo::Update() {
  if (done_) return;
  const eng::InputSystem* input = eng::InputSystem::Current();
  if (!input) return;
  bool cancel = input->GetMouseButtonDown(0);
  for (const eng::Touch& t : input->Touches()) cancel = cancel || t.phase == eng::TouchPhase::Began;
  for (size_t k = 0; !cancel && k < static_cast<size_t>(eng::Key::Count); ++k)
    cancel = input->GetKeyDown(static_cast<eng::Key>(k));
  if (!cancel) return;
  // While the movie plays, a press only skips it and leaves the scene change to m_OnFinished. When
  // nothing is playing there may be no such event to wait for, so the scene is loaded directly.
  if (auto* player = node()->GetComponent<eng::VideoPlayer>(); player && player->IsPlaying())
    player->Skip();
  else
    LoadMain();
}

void SplashVideo::LoadMain() {
  if (done_) return;
  done_ = true;
  eng::Engine::Get().LoadScene(mainScene);
}

void SplashVideo::Bind(eng::TypeBuilder<SplashVideo>& b) {
  b.Field("videoUrl", &SplashVideo::videoUrl, eng::VideoPath).Field("mainScene", &SplashVideo::mainScene);
}
