// The panel base: show and hide with callbacks, the closing window, close button, release,
// drawing order.
#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.hpp"
#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "support/ui_fixture.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/UILocalText.hpp"

namespace ui_test {
namespace {

// A panel that notes its overridden calls, and whether a hide callback was stored when its own
// Show ran.
class JournalPanel : public BasePanelUI {
 public:
  std::vector<std::string>* journal = nullptr;
  using BasePanelUI::Show;
  void Show() override {
    journal->push_back(panelHideEvent ? "show(cb stored)" : "show");
    BasePanelUI::Show();
  }
  void Hide() override {
    journal->push_back("hide");
    BasePanelUI::Hide();
  }
};

class PanelTest : public UiPanelTest {
 public:
  PanelTest() {
    node = Element(canvasNode, "Panel", {0, 0}, {600, 400});
    root = Element(node, "Root", {0, 0}, {600, 400});
    root->SetActive(false);
    eng::Node* close = Touchable(root, "Close", {250, 150});
    panel = node->AddComponent<JournalPanel>();
    panel->journal = &journal;
    panel->rootRect = root->GetComponent<eng::RectTransform>();
    panel->closeBtn = close->AddComponent<eng::Button>();
    closeNode = close;
    Frames(1);  // the panel starts and wires its close button
  }
  // A hide callback that notes itself.
  BasePanelUI::BtnEventCallBack Note(const std::string& what) {
    return [this, what] { journal.push_back(what); };
  }

  std::vector<std::string> journal;
  eng::Node* node = nullptr;
  eng::Node* root = nullptr;
  eng::Node* closeNode = nullptr;
  JournalPanel* panel = nullptr;
};

TEST_F(PanelTest, HideCallbacksFollowTheLastShowWithOne) {
  struct Case {
    const char* what;
    std::function<void(PanelTest&)> steps;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"show(cb) stores the callback after the panel's own show",
       [](PanelTest& t) {
         t.panel->Show(t.Note("cb"));
         t.panel->Hide();
       },
       {"show", "hide", "cb"}},
      {"a plain show keeps the stored callback",
       [](PanelTest& t) {
         t.panel->Show(t.Note("cb"));
         t.panel->Show();
         t.panel->Hide();
         t.panel->Hide();
       },
       {"show", "show(cb stored)", "hide", "cb", "hide", "cb"}},
      {"a later callback replaces the earlier one",
       [](PanelTest& t) {
         t.panel->Show(t.Note("first"));
         t.panel->Show(t.Note("second"));
         t.panel->Hide();
       },
       {"show", "show(cb stored)", "hide", "second"}},
      {"an empty callback clears it",
       [](PanelTest& t) {
         t.panel->Show(t.Note("cb"));
         t.panel->Show(nullptr);
         t.panel->Hide();
       },
       {"show", "show(cb stored)", "hide"}},
      {"close hides without the callback",
       [](PanelTest& t) {
         t.panel->Show(t.Note("cb"));
         t.panel->OnClose();
       },
       {"show"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    panel->panelHideEvent = nullptr;
    c.steps(*this);
    EXPECT_EQ(journal, c.expected) << c.what;
    EXPECT_FALSE(panel->IsShow()) << c.what;
    if (node->IsDestroying()) break;  // OnClose ends the panel: last case
  }
}

TEST_F(PanelTest, ShowTogglesOnlyTheRoot) {
  EXPECT_FALSE(panel->IsShow());
  panel->Show();
  EXPECT_TRUE(panel->IsShow());
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(node->ActiveSelf());
  panel->Hide();
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_TRUE(node->ActiveSelf());
}

TEST_F(PanelTest, CloseButtonHidesThroughTheOverride) {
  panel->Show(Note("cb"));
  journal.clear();
  Click(closeNode);
  // Wired once at start: one hide per press, the panel's own Hide, then the callback.
  EXPECT_EQ(journal, (std::vector<std::string>{"hide", "cb"}));
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(PanelTest, CloseReleasesTheWholePanel) {
  eng::Handle<eng::Node> alive(node);
  panel->Show();
  panel->OnClose();
  EXPECT_FALSE(root->ActiveSelf());
  Frames(1);
  EXPECT_FALSE(alive);
}

// A panel with a pop-in window closes with a tween: the game sees it hidden at once, the window
// shrinks and fades, and showing it again mid-close brings it back whole.
TEST_F(PanelTest, WindowShrinksAwayAndReshowingMidCloseBringsItBack) {
  eng::Node* window = Touchable(root, "Window");
  auto* face = window->GetComponent<eng::UiImage>();
  const eng::Color faceColor{0.9f, 0.8f, 0.7f, 1};
  face->SetColor(faceColor);
  panel->popTarget = window->GetComponent<eng::RectTransform>();

  panel->Show(Note("cb"));
  RunFor(BasePanelUI::kPopSeconds + kFrame);
  journal.clear();
  panel->Hide();
  EXPECT_EQ(journal, (std::vector<std::string>{"hide", "cb"}));  // the callback does not wait
  EXPECT_FALSE(panel->IsShow());
  EXPECT_TRUE(panel->IsClosing());
  EXPECT_TRUE(BasePanelUI::AnyClosing());
  EXPECT_EQ(BasePanelUI::ClosingOver(window), panel);
  EXPECT_EQ(BasePanelUI::ClosingOver(node), nullptr);  // the panel node itself stays
  Frames(1);
  EXPECT_TRUE(root->ActiveSelf());
  const float midScale = window->LocalScale().x;
  EXPECT_LT(midScale, 1.f);
  EXPECT_GT(midScale, BasePanelUI::kCloseToScale);
  EXPECT_LT(face->GetColor().a, faceColor.a);
  RunFor(BasePanelUI::kCloseSeconds);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(panel->IsClosing());
  EXPECT_FALSE(BasePanelUI::AnyClosing());
  EXPECT_FLOAT_EQ(window->LocalScale().x, 1.f);  // ready for the next pop-in
  EXPECT_EQ(face->GetColor(), faceColor);

  // Shown again while shrinking: no close finishes later, and the new callback is the one run.
  panel->Show(Note("first"));
  RunFor(BasePanelUI::kPopSeconds + kFrame);
  panel->Hide();
  Frames(1);
  journal.clear();
  panel->Show(Note("second"));
  EXPECT_TRUE(panel->IsShow());
  EXPECT_FALSE(BasePanelUI::AnyClosing());
  EXPECT_EQ(face->GetColor(), faceColor);
  RunFor(BasePanelUI::kCloseSeconds + BasePanelUI::kPopSeconds + kFrame);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_FLOAT_EQ(window->LocalScale().x, 1.f);
  panel->Hide();
  EXPECT_EQ(journal, (std::vector<std::string>{"show(cb stored)", "hide", "second"}));

  // Hidden again mid-close: no second animation, the callback still runs once per Hide; a
  // release mid-close leaves nothing counted as closing.
  journal.clear();
  panel->Hide();
  EXPECT_EQ(journal, (std::vector<std::string>{"hide", "second"}));
  panel->OnClose();
  EXPECT_FALSE(BasePanelUI::AnyClosing());
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(PanelTest, DrawingOrderAmongSiblings) {
  Element(canvasNode, "Before");
  canvasNode->Child(0)->SetSiblingIndex(1);  // Panel between two siblings
  Element(canvasNode, "After");
  ASSERT_EQ(node->SiblingIndex(), 1);
  panel->SetAsLast();
  EXPECT_EQ(node->SiblingIndex(), 2);
  panel->SetAsFirst();
  EXPECT_EQ(node->SiblingIndex(), 0);

  // Without a layout rectangle nothing moves.
  eng::Node* bare = canvasNode->CreateChild("Bare");
  auto* barePanel = bare->AddComponent<JournalPanel>();
  bare->SetSiblingIndex(1);
  barePanel->SetAsLast();
  EXPECT_EQ(bare->SiblingIndex(), 1);
  barePanel->SetAsFirst();
  EXPECT_EQ(bare->SiblingIndex(), 1);
}

TEST_F(PanelTest, LabelsByKeyAreSetBeforeTheFirstShowAndOnLanguageChange) {
  auto* loc = engine.CreateRoot("Localization")->AddComponent<Localization>();
  loc->curLanguageDic = {{"btn_ok", "OK"}};
  auto* label = Element(root, "Label")->AddComponent<eng::UIText>();
  auto* local = node->AddComponent<UILocalText>();  // on the panel's own, active node
  local->key = "btn_ok";
  local->target = label;
  Frames(1);
  EXPECT_EQ(label->Text(), "OK") << "set while the root is still hidden";

  label->SetText("Leave");  // code replaces the label, then shows the panel
  panel->Show();
  Frames(1);
  EXPECT_EQ(label->Text(), "Leave");

  loc->curLanguageDic = {{"btn_ok", "确定"}};
  VexoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage);
  EXPECT_EQ(label->Text(), "确定");
}

}  // namespace
}  // namespace ui_test
