#pragma once
// The house ad SDK's own screen: a full-screen sponsor clip of a few seconds, drawn in the game's
// style (the sheep walking across the meadow), with a countdown. The reward is earned when the
// countdown ends; only then does the close button appear. Skipping before the end pays nothing.
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "sdk/SponsorAds.hpp"
#include "ui/BasePanelUI.hpp"

class SponsorClipUI : public BasePanelUI, public sponsor::Presenter {
 public:
  static constexpr float kWalkSpeed = 260.f;  // canvas units per second
  static constexpr float kFrameTime = 0.15f;  // seconds per walk frame

  eng::Handle<eng::UIText> titleText, lineText, countdownText, claimText, skipText;
  eng::Handle<eng::Button> claimBtn;  // shown once the clip has ended
  eng::Handle<eng::Button> skipBtn;   // shown while it runs
  eng::Handle<eng::UiImage> sheep;
  std::vector<std::string> walkFrames;

  void BtnEvent() override;
  // The back key skips a running clip (no reward) or claims one that has ended.
  bool OnBack() override { return PressButton(skipBtn.Get()) || PressButton(claimBtn.Get()) || true; }
  void Update() override;

  void Present(sponsor::Format format, const std::string& placementId, double clipSeconds) override;
  bool IsPlaying() const { return playing_; }
  float Remaining() const { return remaining_; }
  void OnClaimBtnClick();
  void OnSkipBtnClick();

  static void Bind(eng::TypeBuilder<SponsorClipUI>& b);

 private:
  void Finish();
  void ShowCountdown();
  sponsor::Format format_ = sponsor::Format::RewardVideo;
  std::string placementId_;
  bool playing_ = false;  // the countdown runs
  bool open_ = false;     // shown and not yet closed
  float remaining_ = 0;
  float walked_ = 0;
};
