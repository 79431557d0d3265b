/*
 * Runs the controls of a level and leads from it to the hint and pause screens. Show is the way
 * back into the Play state: PauseUI calls it to resume and ResultUI after loading the next level.
 * CtrlBtn locks or frees the walking and jump buttons together with their images. Replay either
 * raises an event or reloads, depending on the current level's asset name.
 */
#include "ui/PlayUI.hpp"

#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/PauseUI.hpp"
#include "ui/TipUI.hpp"

namespace {
void SetShown(const eng::Handle<eng::UiImage>& image, bool on) {
  if (image) image->node()->SetActive(on);
}
}  // namespace

void PlayUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (tipBtn) tipBtn->onClick.AddListener([this] { OnTipBtnClick(); }, this);
  if (pauseBtn) pauseBtn->onClick.AddListener([this] { OnPauseBtnClick(); }, this);
  if (replayBtn) replayBtn->onClick.AddListener([this] { OnReplayBtnClick(); }, this);
}

void PlayUI::Show() {
  BasePanelUI::Show();
  GameCtrl* gc = GameCtrl::Instance();
  // Without a controller the panel is up, but the state, the level number and the two control
  // roots stay as they were.
  if (!gc) return;
  gc->ChangeGameState(EGameState::Play);
  if (levelText)
    levelText->SetText(Localization::Instance()->GetFormatStringOf(
        TextKey::LevelId, static_cast<int>(gc->curLevelType), gc->curLevelId));
  // Each root has its own test, so a level type other than Adventure and Vimble hides both.
  if (normalRoot) normalRoot->SetActive(gc->curLevelType == ELevelType::Adventure);
  if (runRoot) runRoot->SetActive(gc->curLevelType == ELevelType::Vimble);
}

// The release of a held walk button does not depend on isEnable: unlocking ends a hold just as
// locking does, so the controls start from rest either way.
void PlayUI::CtrlBtn(bool isEnable) {
  for (ButtonPress* press : {leftBtnPress.Get(), rightBtnPress.Get()}) {
    if (!press) continue;
    press->SetEnabled(isEnable);
    // Ended as a lifted finger ends it, so the walk it drove stops too (a replay pressed while
    // walking would otherwise keep the player's last speed).
    if (press->IsPress()) {
      // Cleared before the exit event is raised, so the button no longer counts as pressed while
      // the listeners run.
      press->SetIsPress(false);
      press->m_ExitEvent.Invoke();
    }
  }
  if (jumpBtnDown) jumpBtnDown->SetEnabled(isEnable);
  // Locks and arrows are opposites: with isEnable false the three locks show and the three arrows
  // hide.
  for (auto* lock : {&leftBtnLock, &rightBtnLock, &jumpBtnLock}) SetShown(*lock, !isEnable);
  for (auto* arrow : {&leftBtnArrow, &rightBtnArrow, &jumpBtnArrow}) SetShown(*arrow, isEnable);
}

void PlayUI::OnTipBtnClick() {
  PlaySound("ButtonUI");
  if (TipUI* tip = ingame::Panel<TipUI>(&GameCtrl::tipUI, "tipUI")) tip->Show();
}

void PlayUI::OnPauseBtnClick() {
  PlaySound("ButtonUI");
  if (PauseUI* pause = ingame::Panel<PauseUI>(&GameCtrl::puaseUI, "puaseUI")) pause->Show();
}

bool PlayUI::OnBack() {
  GameCtrl* gc = GameCtrl::Instance();
  // This screen stays up under the others, so the state is checked first; otherwise the back key
  // could open the pause screen over a result. The answer is true even when nothing was pressed.
  if (gc && gc->GameState() == EGameState::Play) PressButton(pauseBtn.Get());
  return true;
}

void PlayUI::OnReplayBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  if (gc->curGameLevelData && gc->curGameLevelData->levelAssetName == UConst::SPECIAL_LEVEL_SHEEP_FLY) {
    // That level resets itself without a reload, so a bought hint stays unlocked.
    ingame::FadeThen(nullptr);
    // Raised at once, not from the fade's callback as the reload below is.
    replaySpecialEvent.Invoke();
    return;
  }
  // Captures nothing and looks the controller up again when it runs, so it does not rely on this
  // panel or on gc still being there after the fade.
  ingame::FadeThen([] {
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->Replay();
  });
}

void PlayUI::Bind(eng::TypeBuilder<PlayUI>& b) {
  b.Field("dragTip", &PlayUI::dragTip)
      .Field("dragReplay", &PlayUI::dragReplay)
      .Field("dragPause", &PlayUI::dragPause)
      .Field("dragLevelId", &PlayUI::dragLevelId)
      .Field("dragJump", &PlayUI::dragJump)
      .Field("tipBtn", &PlayUI::tipBtn)
      .Field("replayBtn", &PlayUI::replayBtn)
      .Field("pauseBtn", &PlayUI::pauseBtn)
      .Field("replaySpecialEvent", &PlayUI::replaySpecialEvent)
      .Field("leftBtnPress", &PlayUI::leftBtnPress)
      .Field("rightBtnPress", &PlayUI::rightBtnPress)
      .Field("jumpBtnDown", &PlayUI::jumpBtnDown)
      .Field("actionBtnDown", &PlayUI::actionBtnDown)
      .Field("runJumpBtnDown", &PlayUI::runJumpBtnDown)
      .Field("normalRoot", &PlayUI::normalRoot)
      .Field("runRoot", &PlayUI::runRoot)
      .Field("leftBtnLock", &PlayUI::leftBtnLock)
      .Field("rightBtnLock", &PlayUI::rightBtnLock)
      .Field("jumpBtnLock", &PlayUI::jumpBtnLock)
      .Field("leftBtnArrow", &PlayUI::leftBtnArrow)
      .Field("rightBtnArrow", &PlayUI::rightBtnArrow)
      .Field("jumpBtnArrow", &PlayUI::jumpBtnArrow)
      .Field("levelText", &PlayUI::levelText)
      .Op("CtrlBtn", &PlayUI::CtrlBtn);
}
