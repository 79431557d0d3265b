#pragma once
// One button of the level selection: shows a level of a chapter as open (its number), cleared
// (its number and a check mark) or locked (a padlock), and enters the level when pressed and
// open. The twenty items are made once and re-initialised for every page and chapter.
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ELevelType.hpp"

class LevelUIItem : public eng::Component {
 public:
  eng::Handle<eng::UIText> idText;      // the level number, shown while open
  eng::Handle<eng::UiImage> lockImage;  // the padlock, shown while closed
  eng::Handle<eng::Button> levelBtn;
  eng::Handle<eng::UiImage> clearedImage;  // optional check mark, shown once the level is cleared
  bool isLevelOpen = false;
  bool isCleared = false;
  int levelId = 0;  // 1-based within the chapter
  ELevelType levelType = ELevelType::None;

  // Shows level `_levelId` of chapter `lt`, or hides the item when the chapter has fewer levels.
  void Init(ELevelType lt, int _levelId);
  // The press handler: button sound; an open level is loaded, and the play screen replaces the
  // level selection once it is in place.
  void OnLevelBtnClick();

  static void Bind(eng::TypeBuilder<LevelUIItem>& b);
};
