// The panel base: show and hide with callbacks, close button, release, drawing order.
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
