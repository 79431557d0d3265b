#pragma once
// Runs the house ad SDK inside the game: its settings (fill rate, load delay, clip length; the
// layout's values, then the user's settings file), its clock (game time, fed every frame), and
// the screen its clips play on.
#include "engine/scene/Component.hpp"
#include "sdk/SponsorClipUI.hpp"

class SponsorAdService : public eng::Component {
 public:
  float fillRate = 1.f;    // 0..1
  float loadDelay = 1.f;   // seconds
  float clipLength = 5.f;  // seconds
  eng::Handle<SponsorClipUI> clipUI;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Harness and settings: change a setting of the running SDK.
  void SetFillRate(float v);
  void SetLoadDelay(float v);
  void SetClipLength(float v);

  static void Bind(eng::TypeBuilder<SponsorAdService>& b);

 private:
  void Apply();
};
