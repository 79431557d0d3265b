#pragma once
// The paged level selection of one chapter: ten levels a page on one of two grids that take
// turns sliding in, opening at the page that holds the next level to clear. The twenty level
// items are copies of a layout file, made at the first show and reused for every page and
// chapter.
#include <string>
#include <vector>

#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "game/ELevelType.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/LevelUIItem.hpp"

class LevelSelectUI : public BasePanelUI {
 public:
  static constexpr int PageLevelCount = 10;
  static constexpr float kSlideDistance = 1920.f;  // canvas units a grid travels per page turn
  static constexpr float kSlideSeconds = 0.5f;

  eng::Handle<eng::Button> backBtn;
  eng::Handle<eng::Button> leftArrowBtn, rightArrowBtn;
  eng::Handle<eng::UIText> levelIdText;  // "{0}-{1}", the shown page's range
  int curShowGridId = 1;                 // 1 or 2: the grid on screen
  int curPage = 0;                       // from 0
  int allLevelCount = 0;
  int allPageCount = 0;
  ELevelType curLevelType = ELevelType::None;
  eng::Handle<eng::RectTransform> leftRTsf, rightRTsf;  // parking places off screen
  std::string levelItemTemplate = "UI/LevelUIItem";     // layout file of one level item
  std::vector<eng::Handle<LevelUIItem>> itemList1, itemList2;
  eng::Handle<eng::RectTransform> grid1Tsf, grid2Tsf;
  bool isItemListInit = false;

  void Init() override { BtnEvent(); }
  void BtnEvent() override;
  using BasePanelUI::Show;
  // Browses chapter `lt`.
  void Show(ELevelType lt);
  void Show() override;

  // The page holding the level after the furthest cleared one, clamped to the last page.
  int GetPageIndex() const;
  // Fills the shown grid with the current page, its range label and the arrows.
  void UpdateCurShowLevelItem();
  void NextPage();
  void PreviousPage();

  void OnBackBtnClick();
  void OnLeftBtnClick();
  void OnRightBtnClick();
  bool OnBack() override;
  // Focus starts on the next level to clear (else the first open one) of the shown page; left
  // and right past the grid's edge turn the page, landing on the same row of the new one.
  eng::UiPointerTarget* FocusFirst() override;
  bool OnFocusMove(eng::FocusDir dir) override;

  static void Bind(eng::TypeBuilder<LevelSelectUI>& b);

 private:
  void CreateItems();
  // Slides the shown grid out by `outX` and the other in from `from`, then shows `page`.
  void TurnPage(float outX, const eng::RectTransform* from, int pageStep);
  void SetArrowsInteractable(bool on);
  eng::RectTransform* ShownGrid() const;
  eng::RectTransform* HiddenGrid() const;
  size_t Columns() const;  // of the grids' layout
};
