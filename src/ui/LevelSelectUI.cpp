/*
 * Shows a chapter's levels page by page, using two grids of reusable items that swap places. Show
 * reads the chapter's level list, picks a page from the saved progress and fills the shown grid.
 * Turning a page slides that grid out and the other one in, and flips curShowGridId, which decides
 * for drawing and for focus which item list is current. Arrow buttons and sideways focus moves
 * both end in TurnPage. The chapter must be set before Show() runs, since the counts and the page
 * come from curLevelType.
 */
#include "ui/LevelSelectUI.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/EGameState.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/UIManager.hpp"

void LevelSelectUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); }, this);
  if (leftArrowBtn) leftArrowBtn->onClick.AddListener([this] { OnLeftBtnClick(); }, this);
  if (rightArrowBtn) rightArrowBtn->onClick.AddListener([this] { OnRightBtnClick(); }, this);
}

void LevelSelectUI::Show(ELevelType lt) {
  curLevelType = lt;
  Show();
}

void LevelSelectUI::Show() {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) {
    eng::Log::Error("LevelSelectUI: no GameCtrl");
    return;
  }
  gc->ChangeGameState(EGameState::Menu_Level);
  // The copies are made on the first showing and reused for every chapter and page afterwards.
  if (!isItemListInit) CreateItems();
  const auto* list = gc->GetLevelList(curLevelType);
  allLevelCount = list ? static_cast<int>(list->size()) : 0;
  // Rounds up, so a part-filled last page counts. If a page held 12 levels, 30 levels would give
  // (30 + 11) / 12 = 3 pages, and none would give 0.
  allPageCount = (allLevelCount + PageLevelCount - 1) / PageLevelCount;
  BasePanelUI::Show();
  curPage = GetPageIndex();
  UpdateCurShowLevelItem();
}

void LevelSelectUI::CreateItems() {
  eng::Log::Info("关卡界面初始化");
  isItemListInit = true;
  curShowGridId = 1;
  if (!grid1Tsf || !grid2Tsf) {
    eng::Log::ErrorS(node()->Path(), ": LevelSelectUI needs grid1Tsf and grid2Tsf");
    return;
  }
  grid1Tsf->anchoredPosition = {0, 0};
  // Grid 2 waits at the right marker while grid 1 holds the centre, matching curShowGridId = 1.
  if (rightRTsf) grid2Tsf->anchoredPosition = rightRTsf->anchoredPosition;
  for (int i = 0; i < PageLevelCount; ++i) {
    for (auto [grid, list] : {std::pair{grid1Tsf.Get(), &itemList1}, std::pair{grid2Tsf.Get(), &itemList2}}) {
      LevelUIItem* item = Util::CreateItem<LevelUIItem>(levelItemTemplate, grid->node());
      // Named by grid place, so checks and scripts can tell the copies apart.
      if (item) item->node()->SetName("Level" + std::to_string(i + 1));
      // A failed copy is stored as an empty handle too, which keeps each index equal to its grid
      // place; readers of the lists therefore check every entry.
      list->emplace_back(item);
    }
  }
}

int LevelSelectUI::GetPageIndex() const {
  const GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return 0;
  const int m = gc->GetMaxOpenLevel(curLevelType);
  eng::Log::InfoS("max level : ", m);
  int page = 0;
  for (int i = 0; i < 10; ++i) {
    // Page i covers PageLevelCount values of m starting at PageLevelCount * i. With 12 per page, m
    // = 11 gives page 0 and m = 12 gives page 1; if level 13 does not exist, the check after the
    // loop goes back to page 0.
    if (PageLevelCount * i <= m && m < PageLevelCount * i + PageLevelCount) {
      page = i;
      eng::Log::InfoS("page ： ", i);
      break;
    }
    eng::Log::InfoS(i);
  }
  // All of the last page cleared: its first level does not exist on the next one.
  if (page > 0 && !gc->GetGameLevelData(curLevelType, PageLevelCount * page + 1)) {
    --page;
    eng::Log::InfoS("page 被休整后 ： ", page);
  }
  return page;
}

void LevelSelectUI::UpdateCurShowLevelItem() {
  const auto& items = curShowGridId == 1 ? itemList1 : itemList2;
  // Pages count from 0 and levels from 1: with 12 per page, the first item of page 2 gets 2 * 12 +
  // 0 + 1 = 25.
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (LevelUIItem* item = items[i].Get()) item->Init(curLevelType, curPage * PageLevelCount + i + 1);
  if (levelIdText) {
    // A chapter with less than one page of levels shows its own count, so 7 levels read "1-7".
    // Otherwise the label is the page's range: with 12 per page, page 1 reads "13-24".
    const int first = allLevelCount < PageLevelCount ? 1 : curPage * PageLevelCount + 1;
    const int last =
        allLevelCount < PageLevelCount ? allLevelCount : curPage * PageLevelCount + PageLevelCount;
    levelIdText->SetText(std::to_string(first) + "-" + std::to_string(last));
  }
  if (leftArrowBtn) leftArrowBtn->node()->SetActive(curPage > 0);
  if (rightArrowBtn) rightArrowBtn->node()->SetActive(curPage < allPageCount - 1);
}

void LevelSelectUI::NextPage() {
  TurnPage(-kSlideDistance, rightRTsf.Get(), +1);
}

void LevelSelectUI::PreviousPage() {
  TurnPage(kSlideDistance, leftRTsf.Get(), -1);
}

// Slides the shown grid to outX and brings the hidden one to 0 from the marker on the opposite
// side. The page number is not clamped here: callers need a page in that direction, which the
// arrows reflect by being hidden at either end.
void LevelSelectUI::TurnPage(float outX, const eng::RectTransform* from, int pageStep) {
  eng::RectTransform* out = ShownGrid();
  eng::RectTransform* in = HiddenGrid();
  if (!out || !in) {
    eng::Log::ErrorS(node()->Path(), ": LevelSelectUI needs grid1Tsf and grid2Tsf");
    return;
  }
  SetArrowsInteractable(false);
  // Nothing else takes a press mid-slide either; the wait outlasts the slide by a frame or two so
  // that the arrows are back when presses are.
  if (UIManager* ui = UIManager::Instance()) ui->BlockInput(kSlideSeconds + 0.05f);
  // The arrows accept presses again once the outgoing grid is off screen.
  eng::TweenAnchorPosX(out, outX, kSlideSeconds).OnComplete([self = eng::Handle<LevelSelectUI>(this)] {
    // The slide can outlive the panel, so the handle is tested before the arrows are touched.
    if (self) self->SetArrowsInteractable(true);
  });
  // Moves the incoming grid to its marker before its tween is started, because it may have been
  // left on the other side by an earlier turn in the opposite direction.
  if (from) in->anchoredPosition = from->anchoredPosition;
  eng::TweenAnchorPosX(in, 0, kSlideSeconds);
  // Flipped after both grids have been looked up and before the refill, so UpdateCurShowLevelItem
  // writes the new page into the incoming grid and leaves the outgoing one showing the old page.
  curShowGridId = curShowGridId == 1 ? 2 : 1;
  curPage += pageStep;
  UpdateCurShowLevelItem();
}

void LevelSelectUI::SetArrowsInteractable(bool on) {
  if (leftArrowBtn) leftArrowBtn->SetInteractable(on);
  if (rightArrowBtn) rightArrowBtn->SetInteractable(on);
}

eng::RectTransform* LevelSelectUI::ShownGrid() const {
  return curShowGridId == 1 ? grid1Tsf.Get() : grid2Tsf.Get();
}

eng::RectTransform* LevelSelectUI::HiddenGrid() const {
  return curShowGridId == 1 ? grid2Tsf.Get() : grid1Tsf.Get();
}

void LevelSelectUI::OnBackBtnClick() {
  PlaySound("ButtonUI");
  eng::Log::Info("back btn press");
  // Back to the main menu, not to the chapter choice.
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ShowMainUI();
  Hide();
}

bool LevelSelectUI::OnBack() {
  // The back key steps back one screen, to the chapter choice (the back button goes home).
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  ChapterUI* chapter = gc && gc->chapterUI ? gc->chapterUI->GetComponent<ChapterUI>() : nullptr;
  // Without a chapter panel this screen stays up, so the player is not left with nothing to return
  // to; the key still counts as handled.
  if (!chapter) {
    eng::Log::Error("LevelSelectUI: chapterUI is not set");
    return true;
  }
  chapter->Show();
  Hide();
  return true;
}

void LevelSelectUI::OnLeftBtnClick() {
  PlaySound("ButtonUI");
  eng::Log::Info("left btn press");
  PreviousPage();
}

void LevelSelectUI::OnRightBtnClick() {
  PlaySound("ButtonUI");
  eng::Log::Info("right btn press");
  NextPage();
}

// Prefers the first level that is open but not yet cleared, then the first open one, and falls
// back to the base panel's choice when no item qualifies.
eng::UiPointerTarget* LevelSelectUI::FocusFirst() {
  const auto& items = curShowGridId == 1 ? itemList1 : itemList2;
  LevelUIItem* firstOpen = nullptr;
  for (const auto& item : items) {
    if (!item || !item->node()->ActiveSelf() || !item->isLevelOpen || !item->levelBtn) continue;
    if (!item->isCleared) return item->levelBtn.Get();
    if (!firstOpen) firstOpen = item.Get();
  }
  return firstOpen ? firstOpen->levelBtn.Get() : BasePanelUI::FocusFirst();
}

// Turns the page when focus moves off the side of the grid. Returning false means the move was not
// used here, as for vertical moves, moves inside a row, or an arrow that takes no press.
bool LevelSelectUI::OnFocusMove(eng::FocusDir dir) {
  if (dir != eng::FocusDir::Left && dir != eng::FocusDir::Right) return false;
  const bool next = dir == eng::FocusDir::Right;
  eng::UiSystem* ui = eng::UiSystem::Current();
  if (!ui) return false;
  // Only from an item at the shown grid's edge, toward that edge.
  const auto& shown = curShowGridId == 1 ? itemList1 : itemList2;
  const eng::UiPointerTarget* focused = ui->Navigator().Focused();
  // The list's size stands for "not found", for when focus is on something other than a level
  // item.
  size_t at = shown.size();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] && shown[i]->levelBtn.Get() == focused) at = i;
  if (at == shown.size()) return false;
  const size_t columns = Columns();
  // With 4 columns, item 6 has rowStart 6 - 2 = 4, and its row ends at item 7. A row also ends
  // early where the next item does not exist or is inactive.
  const size_t rowStart = at - at % columns;
  const bool lastInRow = at + 1 == rowStart + columns || at + 1 >= shown.size() || !shown[at + 1] ||
                         !shown[at + 1]->node()->ActiveSelf();
  if (next ? !lastInRow : at != rowStart) return false;
  if (!PressButton(next ? rightArrowBtn.Get() : leftArrowBtn.Get())) return false;
  // The list is chosen again because the arrow's press turns the page and changes curShowGridId;
  // shown still refers to the outgoing items.
  const auto& now = curShowGridId == 1 ? itemList1 : itemList2;
  // Focus stays in the same row and enters from the near side. With 4 columns and 12 items,
  // leaving item 7 to the right lands on item 4, and leaving item 4 to the left lands on item 7.
  size_t target = next ? rowStart : std::min(now.size(), rowStart + columns) - 1;
  // A short last page: the nearest item that is there.
  while (target > 0 && (target >= now.size() || !now[target] || !now[target]->node()->ActiveSelf())) --target;
  if (target < now.size() && now[target]) ui->Navigator().Focus(now[target]->levelBtn.Get());
  return true;
}

// Measured on grid 1 for both grids, so they need the same layout and width. The result is at
// least 1, even without a grid, because OnFocusMove divides by it.
size_t LevelSelectUI::Columns() const {
  const eng::GridLayout* grid = grid1Tsf ? grid1Tsf->node()->GetComponent<eng::GridLayout>() : nullptr;
  int columns = 0, rows = 0;
  if (grid) grid->GridSize(PageLevelCount, grid1Tsf->Rect().w, columns, rows);
  return static_cast<size_t>(std::max(1, columns));
}

void LevelSelectUI::Bind(eng::TypeBuilder<LevelSelectUI>& b) {
  // Page state is the panel's own; checks see it.
  b.Field("backBtn", &LevelSelectUI::backBtn)
      .Field("leftArrowBtn", &LevelSelectUI::leftArrowBtn)
      .Field("rightArrowBtn", &LevelSelectUI::rightArrowBtn)
      .Field("levelIdText", &LevelSelectUI::levelIdText)
      .Field("leftRTsf", &LevelSelectUI::leftRTsf)
      .Field("rightRTsf", &LevelSelectUI::rightRTsf)
      .Field("levelItemTemplate", &LevelSelectUI::levelItemTemplate, eng::TemplatePath, eng::Required)
      .Field("grid1Tsf", &LevelSelectUI::grid1Tsf, eng::Required)
      .Field("grid2Tsf", &LevelSelectUI::grid2Tsf, eng::Required)
      .Property("curShowGridId", &LevelSelectUI::curShowGridId)
      .Property("curPage", &LevelSelectUI::curPage)
      .Property("allLevelCount", &LevelSelectUI::allLevelCount)
      .Property("allPageCount", &LevelSelectUI::allPageCount)
      .Property("curLevelType", &LevelSelectUI::curLevelType)
      .Property("isItemListInit", &LevelSelectUI::isItemListInit)
      .Op("NextPage", &LevelSelectUI::NextPage)
      .Op("PreviousPage", &LevelSelectUI::PreviousPage);
}
