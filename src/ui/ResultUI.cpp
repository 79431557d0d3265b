#include "ui/ResultUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/PauseUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/TipUI.hpp"
#include "ui/UIStarBurst.hpp"

void ResultUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (replayBtn) replayBtn->onClick.AddListener([this] { OnReplayBtnClick(); }, this);
  if (mainBtn) mainBtn->onClick.AddListener([this] { OnMainBtnClick(); }, this);
  if (nextBtn) nextBtn->onClick.AddListener([this] { OnNextBtnClick(); }, this);
}

void ResultUI::Show(bool result) {
  if (resultText)
    resultText->SetText(
        Localization::Instance()->GetString(result ? TextKey::ResultWin : TextKey::ResultLose));
  // Must be set before Show(), which picks the win or the loss branch by it.
  levelResult = result;
  Show();
}

void ResultUI::Show() {
  // The result closes the pause and hint screens, so none of them is left behind it.
  if (PauseUI* pause = ingame::Panel<PauseUI>(&GameCtrl::puaseUI, "puaseUI"); pause && pause->IsShow())
    pause->Hide();
  if (TipUI* tip = ingame::Panel<TipUI>(&GameCtrl::tipUI, "tipUI"); tip && tip->IsShow()) tip->Hide();
  BasePanelUI::Show();
  GameCtrl* gc = GameCtrl::Instance();
  if (gc) gc->ChangeGameState(EGameState::Menu_Result);
  if (winCheer) winCheer->SetActive(levelResult);
  if (!levelResult) {
    if (nextBtn) nextBtn->node()->SetActive(false);
    CentreButtons();
    return;
  }
  const GameLevelData* next = nullptr;
  if (gc && gc->curGameLevelData) next = gc->GetGameLevelData(gc->curGameLevelData->levelType, gc->curLevelId + 1);
  // A level still coming soon has nothing to load: no next button for it.
  if (next && !GameCtrl::HasTemplate(next->levelAssetName)) next = nullptr;
  if (next) {
    nextLevelType = next->levelType;
    nextLevelId = next->id;
  }
  eng::Log::InfoS("have Next :", next ? "True" : "False");
  if (nextBtn) nextBtn->node()->SetActive(next != nullptr);
  CentreButtons();
  PlaySound("Sheep1");
  // A little party with the win; the screen and its buttons are there at once all the same.
  if (auto* burst = node()->GetComponentInChildren<UIStarBurst>()) burst->Play();
  if (!next && !chapterCardShown_ && chapterOpenCard && gc && ClearsFirstChapter(*gc)) {
    chapterCardShown_ = true;
    chapterOpenCard->Show();
  }
}

bool ResultUI::ClearsFirstChapter(const GameCtrl& gc) {
  if (!gc.curGameLevelData || gc.curGameLevelData->levelType != ELevelType::Adventure) return false;
  // The last level of the catalogue's chapter, not one whose successor is only coming soon.
  return !gc.GetGameLevelData(ELevelType::Adventure, gc.curLevelId + 1) && gc.IsChapterOpen(ELevelType::Vimble);
}

void ResultUI::CentreButtons() {
  eng::Button* row[] = {replayBtn.Get(), mainBtn.Get(), nextBtn.Get()};
  eng::RectTransform* rects[3] = {};
  for (int i = 0; i < 3; ++i) {
    rects[i] = row[i] ? row[i]->node()->GetComponent<eng::RectTransform>() : nullptr;
    // One missing button or rect leaves the whole row where it is. Past this loop all three
    // entries are non-null, and the loops below rely on that.
    if (!rects[i]) return;
  }
  // The layout places the full row; the slot spacing is read from it once.
  if (!rowRead_) {
    // Read before the first move. With a spacing of 200 about 0, a loss puts home at 100, and
    // reading the row again after that would take 100 as the centre.
    rowSpacing_ = rects[1]->anchoredPosition.x - rects[0]->anchoredPosition.x;
    rowCentre_ = rects[1]->anchoredPosition.x;
    rowRead_ = true;
  }
  int shown = 0;
  for (eng::Button* b : row) shown += b->node()->ActiveSelf() ? 1 : 0;
  // The buttons left on the row stand in order, centred under the text.
  int slot = 0;
  for (int i = 0; i < 3; ++i) {
    if (!row[i]->node()->ActiveSelf()) continue;
    // With a centre of 0 and a spacing of 200, three buttons go to -200, 0 and 200, and two go to
    // -100 and 100. Hidden buttons take no slot.
    rects[i]->SetAnchoredPositionX(rowCentre_ + (static_cast<float>(slot) - (shown - 1) * 0.5f) * rowSpacing_);
    ++slot;
  }
}

void ResultUI::OnReplayBtnClick() {
  PlaySound("ButtonUI");
  // The fade's callback runs through a handle that is tested first, because the panel may be gone
  // by then; the replay goes ahead regardless.
  eng::Handle<ResultUI> self(this);
  ingame::FadeThen([self] {
    if (self) self->Hide();
    if (GameCtrl* gc = GameCtrl::Instance()) gc->Replay();
  });
}

void ResultUI::OnMainBtnClick() {
  PlaySound("ButtonUI");
  ingame::BackToMainMenu();
  Hide();
}

void ResultUI::OnNextBtnClick() {
  PlaySound("ButtonUI");
  eng::Handle<ResultUI> self(this);
  // Copied now, so the load uses the level offered when the button was pressed and needs nothing
  // from the panel later.
  const ELevelType type = nextLevelType;
  const int id = nextLevelId;
  ingame::FadeThen([self, type, id] {
    GameCtrl* gc = GameCtrl::Instance();
    if (!gc) return;
    gc->LoadGameLevel(type, id, [self] {
      // Runs once the level is loaded. PlayUI::Show enters Play and writes the new level number,
      // and only then is the result taken away.
      if (PlayUI* play = ingame::Panel<PlayUI>(&GameCtrl::playUI, "playUI")) play->Show();
      if (self) self->Hide();
    });
  });
}

void ResultUI::Bind(eng::TypeBuilder<ResultUI>& b) {
  b.Field("replayBtn", &ResultUI::replayBtn)
      .Field("mainBtn", &ResultUI::mainBtn)
      .Field("nextBtn", &ResultUI::nextBtn)
      .Field("resultText", &ResultUI::resultText)
      .Field("levelResult", &ResultUI::levelResult)
      .Field("nextLevelId", &ResultUI::nextLevelId)
      .Field("nextLevelType", &ResultUI::nextLevelType)
      .Field("winCheer", &ResultUI::winCheer)
      .Field("chapterOpenCard", &ResultUI::chapterOpenCard)
      .Op("Show", static_cast<void (ResultUI::*)(bool)>(&ResultUI::Show));
}
