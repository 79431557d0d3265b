// The menu screens as the main scene lays them out: chapter locks, the start page of the level
// selection, item states per page, page turns, and the states the buttons lead to.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Template.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "game/GameCtrl.hpp"
#include "support/ui_fixture.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/LevelSelectUI.hpp"
#include "ui/LevelUIItem.hpp"
#include "ui/MainUI.hpp"

namespace ui_test {
namespace {

// The same path as in the shipped scene. BuildMenus wraps the subtree in nodes named Main and
// Canvas so that it holds here too.
constexpr const char* kMenus = "/Main/Canvas/MenuScreens";

// The menu subtree of the shipped main scene, under a canvas of its own, with the controller
// on an inactive node (its own start stays out of the way) holding the panels.
class MenuTest : public UiPanelTest {
 protected:
  void SetUp() override {
    // Has to come before BuildMenus, which reads the scene file from this directory.
    dataDir.Set(eng::Resources::FindDataDir("", ""));
    eng::TypeRegistry::Get().RegisterEnum<ELevelType>();
    BuildMenus();
    // An ASSERT inside BuildMenus leaves only that function, so its failure has to be asked for
    // here before any node is looked up.
    if (HasFatalFailure()) return;  // the layout did not build: nothing to look up

    eng::Node* holder = engine.CreateRoot("GameCtrl");
    holder->SetActive(false);
    gc = holder->AddComponent<GameCtrl>();
    // The holder is inactive, so the instance, the level table and the panel nodes are all set by
    // hand. This must be done before the first frame, when the panels start.
    GameCtrl::SetInstance(gc);
    gc->InitLevelDataBase();
    gc->mainUI = Node("MainMenu");
    gc->chapterUI = Node("Chapters");
    gc->levelSelectUI = Node("Levels");
    gc->uiBgObj = Node("MenuBg");
    gc->levelUIObj = Node("LevelBg");
    mainUI = Node("MainMenu")->GetComponent<MainUI>();
    chapterUI = Node("Chapters")->GetComponent<ChapterUI>();
    levels = Node("Levels")->GetComponent<LevelSelectUI>();
    Frames(1);  // panels start and wire their buttons
  }

  void BuildMenus() {
    std::ifstream in(eng::Resources::DataDir() / "scenes/Main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    nlohmann::json menus;
    // Searches the children of the first root's first child. If the scene is rearranged and
    // MenuScreens is no longer there, the result stays null and the assertion below reports it.
    for (const auto& child : scene["roots"][0]["children"][0]["children"])
      if (child["name"] == "MenuScreens") menus = child;
    ASSERT_FALSE(menus.is_null());
    // Only the two parents and the menu subtree are built, with just the components a canvas
    // needs. The rest of the main scene stays out of the test.
    const nlohmann::json wrapper = {{"version", 1},
                                    {"root",
                                     {{"name", "Main"},
                                      {"children",
                                       {{{"name", "Canvas"},
                                         {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                                         {"children", {menus}}}}}}}};
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson(wrapper, "Main.json", &errors);
    // The first build error goes into the message, since a null tree alone would not say which
    // part of the layout is wrong.
    ASSERT_TRUE(tree) << (errors.empty() ? "" : errors.front());
    engine.AddRoot(std::move(tree));
  }

  eng::Node* Node(const std::string& rel) { return engine.Find(std::string(kMenus) + "/" + rel); }
  // Both numbers count from 1, as the node names do.
  eng::Node* Item(int grid, int place) {
    return Node("Levels/Root/GridArea/Grid" + std::to_string(grid) + "/Level" + std::to_string(place));
  }
  bool Active(const std::string& rel) { return Node(rel)->ActiveInHierarchy(); }
  std::string Text(const std::string& rel) { return Node(rel)->GetComponent<eng::UIText>()->text; }
  // Sets the highest cleared level of a chapter: 0 means none, and the level after it is the next
  // to play.
  void SetCleared(ELevelType lt, int furthest) { gc->maxPassIdDic[lt] = furthest; }

  // One letter per grid place: C cleared, O open, L locked, - hidden.
  // The states of the shown page as progress makes them, with every level whose template is
  // not built yet as coming soon ('S') whatever the progress: the campaign is still being built.
  std::string Built(std::string states, ELevelType chapter) const {
    // Reads the current page, so it must be called after the page has been shown or turned.
    const auto& names = GameCtrl::CatalogueNames(chapter);
    for (size_t i = 0; i < states.size(); ++i) {
      // Position in the whole chapter, counted from 0: on page 1, place 2 gives 1 * 10 + 2 = 12,
      // which is level 13. Hidden places and places past the end of the catalogue keep their
      // letter.
      const size_t at = static_cast<size_t>(levels->curPage) * LevelSelectUI::PageLevelCount + i;
      if (states[i] != '-' && at < names.size() && !GameCtrl::HasTemplate(names[at])) states[i] = 'S';
    }
    return states;
  }

  std::string ItemStates(int grid) {
    std::string out;
    for (int place = 1; place <= LevelSelectUI::PageLevelCount; ++place) {
      eng::Node* n = Item(grid, place);
      auto* item = n->GetComponent<LevelUIItem>();
      const bool lock = n->Find("Lock")->ActiveSelf(), id = n->Find("Id")->ActiveSelf();
      const bool cleared = n->Find("Cleared")->ActiveSelf();
      const bool soon = n->Find("ComingSoon")->ActiveSelf();
      // Each drawn part is compared with the item's flag, so the letters below, taken from the
      // flags, also vouch for what is on the screen.
      EXPECT_EQ(lock, !item->isLevelOpen) << place;
      EXPECT_EQ(id, item->isLevelOpen) << place;
      EXPECT_EQ(cleared, item->isCleared) << place;
      EXPECT_EQ(soon, item->isComingSoon) << place;
      // The order decides when several flags hold: hidden comes first, coming soon wins over
      // progress, and a cleared level reads C even though it is open as well.
      out += !n->ActiveSelf()     ? '-'
             : item->isComingSoon ? 'S'
             : item->isCleared    ? 'C'
             : item->isLevelOpen  ? 'O'
                                  : 'L';
    }
    return out;
  }

  GameCtrl* gc = nullptr;
  MainUI* mainUI = nullptr;
  ChapterUI* chapterUI = nullptr;
  LevelSelectUI* levels = nullptr;
};

TEST_F(MenuTest, StartPageHoldsTheNextLevelToClear) {
  struct Case {
    ELevelType chapter;
    int furthest;
    int page;
  };
  const Case cases[] = {
      {ELevelType::Adventure, 0, 0},  {ELevelType::Adventure, 9, 0},  {ELevelType::Adventure, 10, 1},
      {ELevelType::Adventure, 19, 1}, {ELevelType::Adventure, 20, 1},  // all cleared: the last page
      {ELevelType::Vimble, 0, 0},     {ELevelType::Vimble, 5, 0},
  };
  // The next level sits at index furthest, ten to a page: 9 cleared leads to level 10 on page 0,
  // 10 cleared to level 11 on page 1. With 20 cleared the sum would give page 2, which does not
  // exist, so the last page is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(ELevelTypeName(c.chapter) + " " + std::to_string(c.furthest));
    SetCleared(c.chapter, c.furthest);
    // Set directly, because the page is worked out for the current chapter without showing the
    // panel.
    levels->curLevelType = c.chapter;
    EXPECT_EQ(levels->GetPageIndex(), c.page);
  }
}

TEST_F(MenuTest, ItemsShowTheProgressOfTheShownPage) {
  struct Case {
    ELevelType chapter;
    int furthest;
    const char* range;
    bool left, right;
    const char* states;
  };
  // With 13 cleared the page starts at level 11, so three places are cleared, the fourth is open
  // and the rest are locked. The second chapter has five levels, which leaves five places hidden
  // and no page to turn to.
  const Case cases[] = {
      {ELevelType::Adventure, 0, "1-10", false, true, "OLLLLLLLLL"},
      {ELevelType::Adventure, 3, "1-10", false, true, "CCCOLLLLLL"},
      {ELevelType::Adventure, 10, "11-20", true, false, "OLLLLLLLLL"},
      {ELevelType::Adventure, 13, "11-20", true, false, "CCCOLLLLLL"},
      {ELevelType::Adventure, 20, "11-20", true, false, "CCCCCCCCCC"},
      {ELevelType::Vimble, 0, "1-5", false, false, "OLLLL-----"},
      {ELevelType::Vimble, 5, "1-5", false, false, "CCCCC-----"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ELevelTypeName(c.chapter) + " " + std::to_string(c.furthest));
    SetCleared(c.chapter, c.furthest);
    levels->Show(c.chapter);
    EXPECT_EQ(gc->GameState(), EGameState::Menu_Level);
    EXPECT_EQ(Text("Levels/Root/Range"), c.range);
    EXPECT_EQ(Active("Levels/Root/Left"), c.left);
    EXPECT_EQ(Active("Levels/Root/Right"), c.right);
    // The panel is asked which of its two grids is in view, since either can hold the page.
    EXPECT_EQ(ItemStates(levels->curShowGridId), Built(c.states, c.chapter));
    auto* first = Item(levels->curShowGridId, 1)->GetComponent<LevelUIItem>();
    // The first place of page 0 is level 1 and that of page 1 is level 11.
    EXPECT_EQ(first->levelId, levels->curPage * 10 + 1);
    EXPECT_EQ(first->idText->text, std::to_string(first->levelId));
  }
  // Shown again and again, the items were made once.
  EXPECT_EQ(Node("Levels/Root/GridArea/Grid1")->ChildCount(), 10u);
  EXPECT_EQ(Node("Levels/Root/GridArea/Grid2")->ChildCount(), 10u);
}

TEST_F(MenuTest, PageTurnsSlideTheOtherGridInAndLockTheArrowsMeanwhile) {
  // Four cleared levels make the two pages easy to tell apart: the first reads CCCCOLLLLL and the
  // second is locked throughout.
  SetCleared(ELevelType::Adventure, 4);
  levels->Show(ELevelType::Adventure);
  auto* grid1 = Node("Levels/Root/GridArea/Grid1")->GetComponent<eng::RectTransform>();
  auto* grid2 = Node("Levels/Root/GridArea/Grid2")->GetComponent<eng::RectTransform>();
  auto* right = Node("Levels/Root/Right")->GetComponent<eng::Button>();
  Click(right->node());
  EXPECT_EQ(levels->curShowGridId, 2);
  EXPECT_EQ(levels->curPage, 1);
  EXPECT_EQ(Text("Levels/Root/Range"), "11-20");
  EXPECT_EQ(ItemStates(2), Built("LLLLLLLLLL", ELevelType::Adventure));  // filled before it slides in
  // A second press during the slide would start another turn with the grids halfway, so both
  // arrows have to be off until it ends.
  EXPECT_FALSE(right->IsInteractable());
  EXPECT_FALSE(Node("Levels/Root/Left")->GetComponent<eng::Button>()->IsInteractable());
  // Longer than the slide, so the grids have reached their final places when the positions are
  // compared.
  RunFor(0.6);
  EXPECT_TRUE(Node("Levels/Root/Left")->GetComponent<eng::Button>()->IsInteractable());
  EXPECT_FLOAT_EQ(grid2->anchoredPosition.x, 0.f);
  // Turning forward pushes the old grid out to the left. Turning back, below, sends the other one
  // out to the right, so the sign shows the direction.
  EXPECT_FLOAT_EQ(grid1->anchoredPosition.x, -LevelSelectUI::kSlideDistance);

  Click(Node("Levels/Root/Left"));
  RunFor(0.6);
  EXPECT_EQ(levels->curShowGridId, 1);
  EXPECT_EQ(levels->curPage, 0);
  EXPECT_EQ(ItemStates(1), Built("CCCCOLLLLL", ELevelType::Adventure));
  EXPECT_FLOAT_EQ(grid1->anchoredPosition.x, 0.f);
  EXPECT_FLOAT_EQ(grid2->anchoredPosition.x, LevelSelectUI::kSlideDistance);
}

TEST_F(MenuTest, ChapterOpensOnceTheFirstIsCleared) {
  struct Case {
    const char* item;
    int adventureCleared;
    bool open;
  };
  // The rows at 19 and 20 mark the border: all twenty levels of the first chapter have to be
  // cleared. The first chapter is open whatever the progress.
  const Case cases[] = {
      {"Chapter1", 0, true},  {"Chapter2", 0, false}, {"Chapter2", 19, false},
      {"Chapter2", 20, true}, {"Chapter1", 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.adventureCleared));
    SetCleared(ELevelType::Adventure, c.adventureCleared);
    // The panel is shown again in each row without being rebuilt, so the locks must be worked out
    // anew on every show.
    chapterUI->Show();
    EXPECT_EQ(gc->GameState(), EGameState::Menu_Chapter);
    const std::string item = std::string("Chapters/Root/") + c.item;
    EXPECT_EQ(Node(item)->GetComponent<eng::Button>()->IsInteractable(), c.open);
    EXPECT_EQ(Active(item + "/Lock"), !c.open);
  }
}

TEST_F(MenuTest, ButtonsLeadToTheirScreens) {
  struct Case {
    const char* what;
    const char* press;
    EGameState state;
    const char* shown;  // the one menu panel visible afterwards
  };
  // Each step starts where the one before it left.
  const Case steps[] = {
      {"settings, none laid out: the menu stays", "MainMenu/Root/Settings", EGameState::Menu_Main,
       "MainMenu"},
      {"start", "MainMenu/Root/Start", EGameState::Menu_Chapter, "Chapters"},
      {"chapter back", "Chapters/Root/Back", EGameState::Menu_Main, "MainMenu"},
      {"start again", "MainMenu/Root/Start", EGameState::Menu_Chapter, "Chapters"},
      {"open chapter", "Chapters/Root/Chapter1", EGameState::Menu_Level, "Levels"},
      {"locked level", "Levels/Root/GridArea/Grid1/Level2", EGameState::Menu_Level, "Levels"},
      {"selection back goes home", "Levels/Root/Back", EGameState::Menu_Main, "MainMenu"},
  };
  mainUI->Show();
  EXPECT_EQ(gc->GameState(), EGameState::Menu_Main);
  EXPECT_FALSE(Active("MainMenu/Root/Age"));
  for (const Case& s : steps) {
    SCOPED_TRACE(s.what);
    Click(Node(s.press));
    EXPECT_EQ(gc->GameState(), s.state);
    // Goes through all three panels, so a screen left open behind the new one fails as well as one
    // that did not open.
    for (const char* panel : {"MainMenu", "Chapters", "Levels"})
      EXPECT_EQ(Active(std::string(panel) + "/Root"), std::string(panel) == s.shown) << panel;
    // The main menu has its own background, while the chapter and level screens share the other
    // one.
    EXPECT_EQ(Active("MenuBg"), s.state == EGameState::Menu_Main);
    EXPECT_EQ(Active("LevelBg"), s.state != EGameState::Menu_Main);
  }
  EXPECT_EQ(gc->curLevelId, 0);  // the locked level loaded nothing
}

TEST_F(MenuTest, AnItemReusedAcrossPagesAndChaptersHasOneHandler) {
  // With the whole chapter cleared the selection starts on its second page, so the first place
  // there is level 11.
  SetCleared(ELevelType::Adventure, 20);
  levels->Show(ELevelType::Adventure);
  // The visit to the other chapter fills the same items with other levels. If each filling added a
  // handler, the single click below would log more than one line.
  levels->Show(ELevelType::Vimble);
  levels->Show(ELevelType::Adventure);
  eng::Log::ClearRecent();
  Click(Item(levels->curShowGridId, 1));
  const auto& lines = eng::Log::Recent();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "level btn press : 11"), 1);
  // An open level goes to the controller; the level templates here are the shipped ones.
  EXPECT_EQ(gc->curLevelType, ELevelType::Adventure);
  // The controller must get the level the item shows now, not one from an earlier filling.
  EXPECT_EQ(gc->curLevelId, 11);
}

}  // namespace
}  // namespace ui_test
