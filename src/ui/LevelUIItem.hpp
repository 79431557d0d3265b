#pragma once
// One button of the level selection: shows a level of a chapter as open (its number), cleared
// (its number and a check mark), locked (a padlock) or coming soon (the padlock and a "coming
// soon" label: the catalogue names it but its template is not built yet), and enters the level
// when pressed and open. The twenty items are made once and re-initialised for every page and chapter.
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ELevelType.hpp"

class LevelUIItem : public eng::Component {
 public:
  eng::Handle<eng::UIText> idText;         // the level number, shown while open
  eng::Handle<eng::UiImage> lockImage;     // the padlock, shown while closed
  eng::Handle<eng::Button> levelBtn;       // required: the item is its button
  eng::Handle<eng::UiImage> clearedImage;  // optional check mark, shown once the level is cleared
  eng::Handle<eng::Node> comingSoon;       // the "coming soon" label, shown for a level not built yet
  bool isLevelOpen = false;                // can be entered: reached by progress and built
  bool isComingSoon = false;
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
