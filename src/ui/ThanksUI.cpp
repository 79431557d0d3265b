/*
 * Shows a letter that pays a reward when it is closed by one of its buttons. Show stores the
 * callback in rewardCB; the three buttons all end in PayAndHide, which takes it out, runs it and
 * hides the panel. GetReward runs it without taking it.
 */
#include "ui/ThanksUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/SoundHook.hpp"

namespace {
void SetActive(const eng::Handle<eng::Button>& b, bool on) {
  if (b) b->node()->SetActive(on);
}
}  // namespace

void ThanksUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (getRewardBtn) getRewardBtn->onClick.AddListener([this] { OnGetRewardBtnClick(); }, this);
  if (qqBtn) qqBtn->onClick.AddListener([this] { PayAndHide(); }, this);
  if (gameInfoBtn) gameInfoBtn->onClick.AddListener([this] { PayAndHide(); }, this);
}

void ThanksUI::Show(RewardVideoCallBack rewardCallBack) {
  BasePanelUI::Show();
  SetAsLast();
  // Replaces a callback left from an earlier show without running it.
  rewardCB = std::move(rewardCallBack);
  SetActive(qqBtn, false);
  SetActive(gameInfoBtn, false);
  FillTexts();
}

// The letters live in the language files: the Chinese one in both Chinese files.
void ThanksUI::FillTexts() {
  Localization* loc = Localization::Instance();
  // Without a localization the texts keep what they had; Show has already hidden the two extra
  // buttons.
  if (!loc) return;
  eng::Log::InfoS("cur l", Localization::LanguageName(loc->curLanguage));
  if (contentText) contentText->SetText(loc->GetString(TextKey::ThanksLetter));
  if (getRewardText) getRewardText->SetText(loc->GetString(TextKey::ThanksGetReward));
  if (qqText) qqText->SetText(loc->GetString(TextKey::ThanksQq));
  if (gameInfoText) gameInfoText->SetText(loc->GetString(TextKey::ThanksForum));
  SetActive(qqBtn, false);
  SetActive(gameInfoBtn, false);
}

void ThanksUI::GetReward() {
  // Runs a copy, so the callback may replace rewardCB while it is running.
  if (RewardVideoCallBack cb = rewardCB) cb();
}

void ThanksUI::OnGetRewardBtnClick() {
  PlaySound("ButtonUI");
  PayAndHide();
}

void ThanksUI::PayAndHide() {
  // Taken, so one letter pays once however its buttons are pressed.
  RewardVideoCallBack cb = std::move(rewardCB);
  // A move does not promise to leave the source empty, so it is cleared by hand. This comes before
  // the call, so a press during the callback finds nothing to pay.
  rewardCB = nullptr;
  if (cb) cb();
  // Comes after the callback, so a letter shown again from inside it would be hidden here.
  Hide();
}

void ThanksUI::Bind(eng::TypeBuilder<ThanksUI>& b) {
  b.Field("contentText", &ThanksUI::contentText)
      .Field("getRewardBtn", &ThanksUI::getRewardBtn)
      .Field("qqBtn", &ThanksUI::qqBtn)
      .Field("gameInfoBtn", &ThanksUI::gameInfoBtn)
      .Field("getRewardText", &ThanksUI::getRewardText)
      .Field("qqText", &ThanksUI::qqText)
      .Field("gameInfoText", &ThanksUI::gameInfoText)
      .Op("GetReward", &ThanksUI::GetReward)
      .Op("OnGetRewardBtnClick", &ThanksUI::OnGetRewardBtnClick);
}
