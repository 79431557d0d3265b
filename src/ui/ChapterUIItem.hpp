#pragma once
// One chapter of the chapter choice: its picture and name, a padlock while it is closed, and a
// button that opens the chapter's level selection and takes presses only while it is open. A press
// on the padlock of a closed chapter (when the padlock takes presses) shakes the card.
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ELevelType.hpp"

class ChapterUIItem : public eng::Component {
 public:
  eng::Handle<eng::UiImage> chapterIcon;  // set in the layout, never changed
  eng::Handle<eng::UiImage> lockImage;    // drawn only while the chapter is closed
  eng::Handle<eng::UIText> chapterName;   // text key: chapter name + "_name"
  eng::Handle<eng::UIText> progressText;  // whatever the layout gives it
  ELevelType chapterType = ELevelType::None;
  eng::Handle<eng::Button> chapterBtn;

  void Start() override;
  // Name, lock and button from the saved progress.
  void UpdateItem();
  void OnChapterBtnClick();
  void OnLockedPress();

  static void Bind(eng::TypeBuilder<ChapterUIItem>& b);
};
