/*
 * Plays a sponsor clip as a panel and answers the ad SDK. Present resets the state and opens the
 * panel, Update moves the sheep and counts down, and Finish reports ClipFinished when the time is
 * up; either button hides the panel and reports ClipClosed. open_ spans the whole showing and
 * playing_ only the countdown, and the two flags decide which clicks count.
 */
#include "sdk/SponsorClipUI.hpp"

#include <cmath>

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "game/SoundHook.hpp"

namespace {
std::string Text(const char* key) { return Localization::Instance()->GetString(key); }
}  // namespace

void SponsorClipUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (claimBtn) claimBtn->onClick.AddListener([this] { OnClaimBtnClick(); }, this);
  if (skipBtn) skipBtn->onClick.AddListener([this] { OnSkipBtnClick(); }, this);
}

void SponsorClipUI::Present(sponsor::Format format, const std::string& placementId, double clipSeconds) {
  format_ = format;
  placementId_ = placementId;
  remaining_ = static_cast<float>(clipSeconds);
  walked_ = 0;
  playing_ = true;
  open_ = true;
  BasePanelUI::Show();
  SetAsLast();
  if (titleText) titleText->SetText(Text(TextKey::AdTitle));
  if (lineText) lineText->SetText(Text(TextKey::AdLine));
  const bool reward = format == sponsor::Format::RewardVideo;
  if (claimText) claimText->SetText(Text(TextKey::AdClose));
  // An interstitial pays nothing, so it may be closed at any time.
  if (skipText) skipText->SetText(Text(reward ? TextKey::AdSkip : TextKey::AdCloseInter));
  if (claimBtn) claimBtn->node()->SetActive(false);
  if (skipBtn) skipBtn->node()->SetActive(true);
  ShowCountdown();
  // A zero-length clip ends here, without waiting for a frame.
  if (remaining_ <= 0) Finish();
}

void SponsorClipUI::ShowCountdown() {
  if (!countdownText) return;
  if (format_ != sponsor::Format::RewardVideo) {
    countdownText->SetText("");
    return;
  }
  // Rounds up, so 2.3 seconds left shows 3 and the last second still shows 1.
  const int seconds = static_cast<int>(std::ceil(std::max(0.f, remaining_)));
  countdownText->SetText(Localization::Instance()->GetFormatStringOf(TextKey::AdCountdown, seconds));
}

void SponsorClipUI::Update() {
  if (!open_) return;
  walked_ += eng::Time::Delta();
  if (sheep) {
    if (auto* rect = sheep->node()->GetComponent<eng::RectTransform>()) {
      // Across the screen and round again.
      rect->SetAnchoredPositionX(std::fmod(walked_ * kWalkSpeed, 1600.f) - 800.f);
    }
    if (!walkFrames.empty()) {
      // With two frames, 0.5 s / 0.15 s gives 3, and 3 % 2 picks frame 1.
      const size_t frame = static_cast<size_t>(walked_ / kFrameTime) % walkFrames.size();
      sheep->SetSprite(walkFrames[frame]);
    }
  }
  if (!playing_) return;
  remaining_ -= eng::Time::Delta();
  ShowCountdown();
  if (remaining_ <= 0) Finish();
}

void SponsorClipUI::Finish() {
  playing_ = false;
  remaining_ = 0;
  if (countdownText) countdownText->SetText("");
  // For a reward clip the claim button replaces skip; an interstitial keeps its skip button, which
  // serves as close.
  if (format_ == sponsor::Format::RewardVideo) {
    if (skipBtn) skipBtn->node()->SetActive(false);
    if (claimBtn) claimBtn->node()->SetActive(true);
  }
  sponsor::SponsorAds::Get().ClipFinished(format_, placementId_);
}

void SponsorClipUI::OnClaimBtnClick() {
  // Ignores a click before the countdown ends or after the panel has closed, so ClipClosed goes
  // out once per showing.
  if (!open_ || playing_) return;
  PlaySound("ButtonUI");
  open_ = false;
  Hide();
  sponsor::SponsorAds::Get().ClipClosed(format_, placementId_, true);
}

void SponsorClipUI::OnSkipBtnClick() {
  if (!open_) return;
  PlaySound("ButtonUI");
  // Must be read before playing_ is cleared: true when an interstitial is closed after its end,
  // false when a clip is cut short, which then never reports ClipFinished.
  const bool watched = !playing_;
  playing_ = false;
  open_ = false;
  Hide();
  sponsor::SponsorAds::Get().ClipClosed(format_, placementId_, watched);
}

void SponsorClipUI::Bind(eng::TypeBuilder<SponsorClipUI>& b) {
  b.Field("titleText", &SponsorClipUI::titleText)
      .Field("lineText", &SponsorClipUI::lineText)
      .Field("countdownText", &SponsorClipUI::countdownText)
      .Field("claimText", &SponsorClipUI::claimText)
      .Field("skipText", &SponsorClipUI::skipText)
      .Field("claimBtn", &SponsorClipUI::claimBtn)
      .Field("skipBtn", &SponsorClipUI::skipBtn)
      .Field("sheep", &SponsorClipUI::sheep)
      .Field("walkFrames", &SponsorClipUI::walkFrames, eng::UiPicturePath)
      .Property("playing", &SponsorClipUI::IsPlaying)
      .Op("OnClaimBtnClick", &SponsorClipUI::OnClaimBtnClick)
      .Op("OnSkipBtnClick", &SponsorClipUI::OnSkipBtnClick);
}
