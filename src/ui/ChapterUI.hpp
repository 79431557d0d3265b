#pragma once
// The chapter choice: one item per chapter, in the layout's order, and a back button to the
// main menu.
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/ChapterUIItem.hpp"

class ChapterUI : public BasePanelUI {
 public:
  eng::Handle<eng::Button> backBtn;
  eng::Handle<ChapterUIItem> chapterItem1, chapterItem2;

  void Init() override { BtnEvent(); }
  void BtnEvent() override;
  using BasePanelUI::Show;
  // Enters the chapter state, refreshes both items from the progress, then shows the panel.
  void Show() override;
  void OnBackBtnClick();
  bool OnBack() override { return PressButton(backBtn.Get()) || true; }

  static void Bind(eng::TypeBuilder<ChapterUI>& b);
};
