// The service panels: message box, fly tips and their queue, the fade mask, and the manager's
// reference resolution.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "support/ui_fixture.hpp"
#include "ui/MaskUI.hpp"
#include "ui/MessageBoxUI.hpp"
#include "ui/MessageTipUI.hpp"
#include "ui/UIManager.hpp"

namespace ui_test {
namespace {

// Builds small node trees in code or from a JSON template, wires them into the panels' public
// fields, and checks what shows after clicks and elapsed time. The message box tests are driven by
// clicks and keep a journal of callbacks. The fly-tip and mask tests are driven by the clock and
// sample the state at times placed between the expected changes. Each fixture runs one frame after
// wiring, so the components have started before a test calls them. The last test needs no panel
// and checks the reference resolution the manager picks when it starts.
class MessageBoxTest : public UiPanelTest {
 public:
  MessageBoxTest() {
    eng::Node* node = Element(canvasNode, "MessageBox", {0, 0}, {700, 400});
    eng::Node* root = Element(node, "Root", {0, 0}, {700, 400});
    // Only the root starts inactive. The panel node stays active so that its component can start
    // in the frame at the end of this constructor.
    root->SetActive(false);
    box = node->AddComponent<MessageBoxUI>();
    box->rootRect = root->GetComponent<eng::RectTransform>();
    box->contentText = Element(root, "Content")->AddComponent<eng::UIText>();
    ok = Touchable(root, "OK", {-150, -120});
    cancel = Touchable(root, "Cancel", {150, -120});
    close = Touchable(root, "Close", {300, 150});
    box->okButton = ok->AddComponent<eng::Button>();
    box->cancelButton = cancel->AddComponent<eng::Button>();
    box->closeBtn = close->AddComponent<eng::Button>();
    box->okText = Element(ok, "Label")->AddComponent<eng::UIText>();
    box->cancelText = Element(cancel, "Label")->AddComponent<eng::UIText>();
    box->okText->SetText("layout OK");
    box->cancelText->SetText("layout Cancel");
    Frames(1);
  }
  // Notes the call and whether the box was still up then.
  BasePanelUI::BtnEventCallBack Note(const std::string& what) {
    // IsShow is read when the callback runs, not when Note is called. A box that hid before
    // calling back would therefore journal "ok (hidden)" and fail the comparison.
    return [this, what] { journal.push_back(what + (box->IsShow() ? " (shown)" : " (hidden)")); };
  }

  MessageBoxUI* box = nullptr;
  eng::Node *ok = nullptr, *cancel = nullptr, *close = nullptr;
  std::vector<std::string> journal;
};

// All rows share one box, so a row also fails if callbacks or the cancel button's state leak in
// from the row before.
TEST_F(MessageBoxTest, ButtonsRunTheirCallbackThenHide) {
  struct Case {
    const char* what;
    bool twoButtons;
    // A pointer to member lets the table name a node that differs per fixture; this->*c.press
    // resolves it at the click.
    eng::Node* MessageBoxTest::*press;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"one button: OK", false, &MessageBoxTest::ok, {"ok (shown)"}},
      {"two buttons: OK", true, &MessageBoxTest::ok, {"ok (shown)"}},
      {"two buttons: cancel", true, &MessageBoxTest::cancel, {"cancel (shown)"}},
      {"two buttons: close runs neither", true, &MessageBoxTest::close, {}},
      {"one button: close runs neither", false, &MessageBoxTest::close, {}},
  };
  for (const Case& c : cases) {
    journal.clear();
    if (c.twoButtons)
      box->ShowMessageTwoBtn("Quit?", "", "", Note("ok"), Note("cancel"));
    else
      box->ShowMessageOneBtn("Saved", Note("ok"), "");
    // Stops the test here, since a click on a box that never opened would make the checks below
    // meaningless.
    ASSERT_TRUE(box->IsShow()) << c.what;
    EXPECT_EQ(cancel->ActiveSelf(), c.twoButtons) << c.what;
    Click(this->*c.press);
    EXPECT_EQ(journal, c.expected) << c.what;
    // This covers the close rows too: the box goes away although neither callback was journaled.
    EXPECT_FALSE(box->IsShow()) << c.what;
  }
}

TEST_F(MessageBoxTest, TextsAndLabels) {
  box->ShowMessageTwoBtn("Leave the game?", "Leave", "Stay", nullptr, nullptr);
  EXPECT_EQ(box->contentText->Text(), "Leave the game?");
  EXPECT_EQ(box->okText->Text(), "Leave");
  EXPECT_EQ(box->cancelText->Text(), "Stay");
  EXPECT_TRUE(cancel->ActiveSelf());

  // One button after two: cancel hidden, an empty label keeps the previous one.
  box->ShowMessageOneBtn("Time is up", nullptr, "");
  EXPECT_EQ(box->contentText->Text(), "Time is up");
  EXPECT_EQ(box->okText->Text(), "Leave");
  EXPECT_FALSE(cancel->ActiveSelf());
  box->ShowMessageOneBtn("Time is up", nullptr, "确定");
  EXPECT_EQ(box->okText->Text(), "确定");
  // The one-button calls hide the cancel button but leave its label alone, so the text from the
  // two-button call is still there.
  EXPECT_EQ(box->cancelText->Text(), "Stay");
}

TEST_F(MessageBoxTest, OneButtonBoxKeepsTheCancelCallback) {
  int cancels = 0;
  box->ShowMessageTwoBtn("a", "", "", nullptr, [&] { ++cancels; });
  box->ShowMessageOneBtn("b", nullptr, "");
  // Called directly because the one-button box hides the cancel button. The callback that runs is
  // the one given with "a", as showing "b" did not replace it.
  box->OnCancelBtnClick();
  EXPECT_EQ(cancels, 1);
  Click(ok);  // an empty OK callback is skipped
  EXPECT_FALSE(box->IsShow());
}

TEST_F(MessageBoxTest, ManagerForwardsToTheBox) {
  auto* manager = canvasNode->AddComponent<UIManager>();
  manager->messageBoxUI = box;
  manager->ShowTwoBtnBox("Rate us?", "Yes", "Later", Note("yes"), Note("later"));
  EXPECT_EQ(box->okText->Text(), "Yes");
  Click(cancel);
  EXPECT_EQ(journal, (std::vector<std::string>{"later (shown)"}));
  // The manager takes the label before the callback, the reverse of the box's own
  // ShowMessageOneBtn.
  manager->ShowOneBtnBox("Done", "Fine", Note("fine"));
  EXPECT_FALSE(cancel->ActiveSelf());
  Click(ok);
  EXPECT_EQ(journal, (std::vector<std::string>{"later (shown)", "fine (shown)"}));
}

// The fly-tip template: a panel whose root travels from (0, 0) to (0, 200).
constexpr const char* kTipTemplate = R"({"version": 1, "root": {
  "name": "MessageTip",
  "components": [
    {"type": "RectTransform", "sizeDelta": [400, 80]},
    {"type": "MessageTipUI", "rootRect": "Root", "content": "Root/Text", "bgImage": "Root", "tweenPos": "Root"}],
  "children": [{"name": "Root", "active": false, "components": [
    {"type": "RectTransform", "sizeDelta": [400, 80]},
    {"type": "Image"},
    {"type": "TweenPosition", "from": [0, 0], "to": [0, 200]}],
    "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "UIText"}]}]}]}})";

class FlyTipTest : public UiPanelTest {
 public:
  FlyTipTest() {
    // The template has to exist before the first tip asks for it. The manager names templates
    // without the extension, as in "UI/NoSuchTip" below.
    WriteData("UI/MessageTipUI.json", kTipTemplate);
    manager = canvasNode->AddComponent<UIManager>();
    manager->rootCanvas = canvas;
    Frames(1);
  }
  // The fly-tip panels under the canvas, in creation order, and how many are up.
  std::vector<MessageTipUI*> Panels() const {
    std::vector<MessageTipUI*> out;
    for (size_t i = 0; i < canvasNode->ChildCount(); ++i)
      if (auto* p = canvasNode->Child(i)->GetComponent<MessageTipUI>()) out.push_back(p);
    return out;
  }
  int Shown() const {
    int n = 0;
    for (MessageTipUI* p : Panels()) n += p->IsShow();
    return n;
  }
  UIManager* manager = nullptr;
};

TEST_F(FlyTipTest, QueuedTipsStartApartAndReusePanels) {
  manager->ShowFlyTip("one", 2.f);
  manager->ShowFlyTip("two", 2.f);
  manager->ShowFlyTip("three", 2.f);
  // No frame has run yet: the first tip goes up inside its own call, while the other two wait in
  // the queue.
  ASSERT_EQ(Shown(), 1);
  EXPECT_EQ(Panels()[0]->content->Text(), "one");
  // Tips start at 0, 0.3 and 0.6 s and stay 2 s each; sampled between the steps.
  struct Sample {
    double at;  // seconds since the calls
    int shown;
    bool draining;
  };
  // The tips are up from 0 to 2, 0.3 to 2.3 and 0.6 to 2.6 s, so at 2.15 s two remain and at 2.45
  // s one. The draining flag outlasts the last start: it is still set at 0.75 s and has dropped by
  // 1.0 s.
  const Sample samples[] = {{0.15, 1, true},  {0.45, 2, true},  {0.75, 3, true}, {1.0, 3, false},
                            {2.15, 2, false}, {2.45, 1, false}, {2.75, 0, false}};
  double now = 0;
  for (const Sample& s : samples) {
    // The sample times count from the start, so only the difference is run and the rows must be in
    // ascending order.
    RunFor(s.at - now);
    now = s.at;
    EXPECT_EQ(Shown(), s.shown) << "at " << s.at << " s";
    EXPECT_EQ(manager->isShowFlyTip, s.draining) << "at " << s.at << " s";
  }
  // Taken before the reuse below, which moves a panel to the end of the canvas; Panels() follows
  // child order and would then list that panel last.
  const std::vector<MessageTipUI*> panels = Panels();
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[2]->content->Text(), "three");
  EXPECT_EQ(manager->messageTipList.size(), 3u);

  // A later tip reuses the first panel that came back, and makes none.
  manager->ShowFlyTip("four", 2.f);
  EXPECT_EQ(Panels().size(), 3u);
  EXPECT_TRUE(panels[0]->IsShow());
  EXPECT_EQ(panels[0]->content->Text(), "four");
  EXPECT_EQ(canvasNode->Child(canvasNode->ChildCount() - 1), panels[0]->node()) << "in front";
}

TEST_F(FlyTipTest, TipQueuedWhileDrainingJoinsTheChain) {
  manager->ShowFlyTip("one", 2.f);
  RunFor(0.1);
  manager->ShowFlyTip("two", 2.f);  // a second chain would show it now
  EXPECT_EQ(Shown(), 1);
  RunFor(0.1);
  EXPECT_EQ(Shown(), 1);
  // The step counts from the first tip, so "two" is due at 0.3 s. Counted from its own call at 0.1
  // s it would be due at 0.4 s, and this check would fail.
  RunFor(0.15);  // 0.35 s after the first
  EXPECT_EQ(Shown(), 2);
}

TEST_F(FlyTipTest, TipTravelsItsPathForItsDuration) {
  manager->ShowFlyTip("moving", 1.f);
  MessageTipUI* tip = Panels().at(0);
  auto* rect = tip->rootRect.Get();
  RunFor(0.5);
  // Half of the 200 unit path after half of the 1 s duration. The tolerance of 8 units equals 0.04
  // s of travel.
  EXPECT_NEAR(rect->anchoredPosition.y, 100.f, 8.f);
  RunFor(0.45);
  EXPECT_TRUE(tip->IsShow());
  EXPECT_NEAR(rect->anchoredPosition.y, 190.f, 8.f);  // near the end just before it hides
  RunFor(0.1);
  EXPECT_FALSE(tip->IsShow());
}

TEST_F(FlyTipTest, MissingTemplateIsLoggedAndTheChainStillEnds) {
  manager->messageTipUI = "UI/NoSuchTip";
  manager->ShowFlyTip("lost", 2.f);
  EXPECT_TRUE(Panels().empty());
  // Long enough for the next 0.3 s step. If the flag stayed set after a failed load, later tips
  // would keep joining a chain that had ended.
  RunFor(0.45);
  EXPECT_FALSE(manager->isShowFlyTip);
}

class MaskTest : public UiPanelTest {
 public:
  MaskTest() {
    eng::Node* node = canvasNode->CreateChild("Mask");
    mask = node->AddComponent<MaskUI>();
    eng::Node* cover = Element(node, "Cover", {0, 0}, {1334, 750});
    cover->SetActive(false);
    mask->maskImage = cover->AddComponent<eng::UiImage>();
    // The two colors differ in alpha only, so the tests can read the cover's progress from that
    // one channel.
    mask->normalColor = {0, 0, 0, 0};
    mask->showColor = {0, 0, 0, 1};
    Frames(1);
  }
  MaskUI* mask = nullptr;
};

TEST_F(MaskTest, CoversRunsTheCallbackUnderFullCoverAndUncovers) {
  std::vector<std::pair<double, float>> calls;  // time since start, cover alpha then
  const double start = eng::Time::Now();
  mask->ShowMask([&] { calls.emplace_back(eng::Time::Now() - start, mask->maskImage->GetColor().a); });
  eng::Node* cover = mask->maskImage->node();
  struct Sample {
    double at;
    bool active;
    float minAlpha, maxAlpha;
    size_t calls;
  };
  // Full cover falls at 0.5 s, between the second and third rows. The alpha bands are wide so that
  // they ask for a partial cover without fixing the exact curve, and the last two rows show that
  // the callback is not run again.
  const Sample samples[] = {{0.25, true, 0.2f, 0.95f, 0},
                            {0.45, true, 0.9f, 1.f, 0},
                            {0.75, true, 0.05f, 0.8f, 1},
                            {1.1, false, 0.f, 0.05f, 1}};
  double now = 0;
  for (const Sample& s : samples) {
    RunFor(s.at - now);
    now = s.at;
    EXPECT_EQ(cover->ActiveSelf(), s.active) << "at " << s.at << " s";
    const float a = mask->maskImage->GetColor().a;
    EXPECT_GE(a, s.minAlpha) << "at " << s.at << " s";
    EXPECT_LE(a, s.maxAlpha) << "at " << s.at << " s";
    EXPECT_EQ(calls.size(), s.calls) << "at " << s.at << " s";
  }
  ASSERT_EQ(calls.size(), 1u);
  // The callback can only run on a frame, so it may miss the half second by one frame.
  EXPECT_NEAR(calls[0].first, 0.5, kFrame + 1e-6);
  EXPECT_FLOAT_EQ(calls[0].second, 1.f);
}

TEST_F(MaskTest, EmptyCallbackOnlyFades) {
  mask->ShowMask(nullptr);
  // Checked before any frame has run: the cover is switched on within the call.
  EXPECT_TRUE(mask->maskImage->node()->ActiveSelf());
  RunFor(1.1);
  EXPECT_FALSE(mask->maskImage->node()->ActiveSelf());
  EXPECT_FLOAT_EQ(mask->maskImage->GetColor().a, 0.f);
}

TEST_F(UiPanelTest, ReferenceResolutionFollowsTheScreensShape) {
  struct Case {
    int w, h;
    eng::Vec2 expected;
  };
  // A square screen counts as landscape: 1000 x 1000 gives 1334 x 750, and only a screen taller
  // than wide gets 750 x 1334.
  const Case cases[] = {{1080, 1920, {750, 1334}}, {1920, 1080, {1334, 750}}, {1000, 1000, {1334, 750}}};
  for (const Case& c : cases) {
    eng::Platform::SetScreenSize(c.w, c.h);
    eng::Node* node = engine.CreateRoot("Manager");
    auto* s = node->AddComponent<eng::CanvasScaler>();
    // Matches no expected value, so a manager that wrote nothing would fail the checks.
    s->referenceResolution = {1, 1};
    // The scaler is assigned after the component is added but before the frame that starts it,
    // which is when the resolution is set.
    node->AddComponent<UIManager>()->canvasScaler = s;
    Frames(1);
    EXPECT_EQ(s->referenceResolution.x, c.expected.x) << c.w << " x " << c.h;
    EXPECT_EQ(s->referenceResolution.y, c.expected.y) << c.w << " x " << c.h;
    node->Destroy();
  }
}

}  // namespace
}  // namespace ui_test
