/*
 * Shows either a locked prompt or the level's hint, and UpdateTipContent picks which from
 * isGetTip, so the flag has to be set before that call. Show and the hint's reward callback both
 * end in it. A reward may arrive long after the press, so the callbacks hold a handle to the
 * panel, and the hint one also compares the loadSerial_ it captured with the current one, which
 * ClearGetTip raises.
 */
#include "ui/TipUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/IAdMediator.hpp"
#include "game/SoundHook.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/PlayUI.hpp"

namespace {
std::string Text(const std::string& key) {
  return Localization::Instance()->GetString(key);
}
}  // namespace

void TipUI::Init() {
  BasePanelUI::Init();
  // Hiding the button here also drops the skip line from the hint, since UpdateTipContent looks at
  // the button's own active flag.
  if (skipLevelBtn) skipLevelBtn->node()->SetActive(false);
}

void TipUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (getTipBtn) getTipBtn->onClick.AddListener([this] { OnGetTipBtnClick(); }, this);
  if (skipLevelBtn) skipLevelBtn->onClick.AddListener([this] { OnSkipLevelBtnClick(); }, this);
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); }, this);
}

// Labels are fetched again on every showing, so a language change made while the panel was hidden
// appears the next time it opens.
void TipUI::Show() {
  BasePanelUI::Show();
  if (getTipText) getTipText->SetText(Text(TextKey::BtnGetTip));
  if (skipLevelText) skipLevelText->SetText(Text(TextKey::BtnSkip));
  if (titleText) titleText->SetText(Text(TextKey::TipTitle));
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ChangeGameState(EGameState::Menu_Tip);
  UpdateTipContent();
}

void TipUI::UpdateTipContent() {
  if (getTipBtn) getTipBtn->node()->SetActive(!isGetTip);
  if (!contentText) return;
  if (!isGetTip) {
    contentText->SetText(Text(TextKey::GetTipContent));
    return;
  }
  // Without a controller or level data the hint becomes an empty text.
  GameCtrl* gc = GameCtrl::Instance();
  const std::string tip = gc && gc->curGameLevelData ? Text(gc->curGameLevelData->tip) : std::string();
  // The skip line only where the skip button is offered.
  const bool skipOffered = skipLevelBtn && skipLevelBtn->node()->ActiveSelf();
  contentText->SetText(skipOffered ? tip + "\n" + Text(TextKey::SkipTipContent) : tip);
}

void TipUI::OnGetTipBtnClick() {
  PlaySound("ButtonUI");
  eng::Handle<TipUI> self(this);
  IAdMediator* ads = AdMediatorFor("ShowRewardVideo", ", no reward");
  if (!ads) return;
  // Pressed at serial 3, a level load then raises it to 4; the late reward finds 3 against 4 and
  // unlocks nothing.
  const int serial = loadSerial_;
  // isGetTip is read again after this call, so a reward paid before it returns is not overwritten
  // by the no-video text.
  ads->ShowRewardVideo(
      [self, serial] {
        if (!self || self->loadSerial_ != serial) return;
        self->isGetTip = true;
        self->UpdateTipContent();
        if (IAdMediator* next = AdMediatorFor("LoadRewardVideo")) next->LoadRewardVideo();
      },
      false);
  // Nothing was ready: say so; the button stays for another try.
  if (!ads->RewardRequestShown() && !isGetTip && contentText) contentText->SetText(Text(TextKey::TipNoVideo));
}

void TipUI::OnSkipLevelBtnClick() {
  PlaySound("ButtonUI");
  eng::Handle<TipUI> self(this);
  IAdMediator* ads = AdMediatorFor("ShowRewardVideo", ", no reward");
  if (!ads) return;
  ads->ShowRewardVideo(
      [self] {
        eng::Log::Info("跳过----------1");
        // The level is ended even when this panel is gone by now; only the Hide further down
        // depends on it.
        if (GameCtrl* gc = GameCtrl::Instance()) gc->GameOver(true, true);
        eng::Log::Info("跳过----------2");
        if (IAdMediator* next = AdMediatorFor("LoadRewardVideo")) next->LoadRewardVideo();
        eng::Log::Info("跳过----------3");
        if (self) self->Hide();
        eng::Log::Info("跳过----------4");
      },
      false);
}

void TipUI::OnBackBtnClick() {
  PlaySound("ButtonUI");
  Hide();
  if (PlayUI* play = ingame::Panel<PlayUI>(&GameCtrl::playUI, "playUI")) play->Show();
}

void TipUI::Bind(eng::TypeBuilder<TipUI>& b) {
  b.Field("titleText", &TipUI::titleText)
      .Field("contentText", &TipUI::contentText)
      .Field("getTipText", &TipUI::getTipText)
      .Field("skipLevelText", &TipUI::skipLevelText)
      .Field("getTipBtn", &TipUI::getTipBtn)
      .Field("skipLevelBtn", &TipUI::skipLevelBtn)
      .Field("backBtn", &TipUI::backBtn)
      .Field("isGetTip", &TipUI::isGetTip)
      .Op("UpdateTipContent", &TipUI::UpdateTipContent);
}
