// Screen controls and layout fitting: hold and one-shot controls through the pointer path,
// canvas matching, background fitting.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "support/ui_fixture.hpp"
#include "ui/BackgroundFitter.hpp"
#include "ui/ButtonDown.hpp"
#include "ui/ButtonPress.hpp"
#include "ui/UICanvasScaler.hpp"
#include "ui/UIManager.hpp"

namespace ui_test {
namespace {

// Notes, in each frame's update, what the controls report then.
class Probe : public eng::Component {
 public:
  // A test sets one of the two handles. Both feed the same list, so with a single handle set,
  // entry n of isDown belongs to the nth frame after it was set.
  eng::Handle<ButtonPress> press;
  eng::Handle<ButtonDown> down;
  std::vector<bool> isDown;  // per frame
  void Update() override {
    if (press) isDown.push_back(press->IsDown());
    if (down) isDown.push_back(down->isButtonDown);
  }
};

// Puts a hold control on the left and a one-shot control on the right, with listeners that count
// what each raises. The frame run at the end of the constructor comes before a test sets a probe
// handle, so it adds nothing to isDown.
class ControlTest : public UiPanelTest {
 public:
  ControlTest() {
    left = Touchable(canvasNode, "Left", {-400, -200});
    press = left->AddComponent<ButtonPress>();
    press->OnDownEvent.AddListener([this] { ++downs; });
    press->m_voidEvent.AddListener([this] { ++holds; });
    press->m_ExitEvent.AddListener([this] { ++exits; });
    jump = Touchable(canvasNode, "Jump", {400, -200});
    jumpDown = jump->AddComponent<ButtonDown>();
    jumpDown->onButtonDown.AddListener([this] { ++jumps; });
    probe = engine.CreateRoot("Probe")->AddComponent<Probe>();
    Frames(1);
  }
  eng::Node *left = nullptr, *jump = nullptr;
  ButtonPress* press = nullptr;
  ButtonDown* jumpDown = nullptr;
  Probe* probe = nullptr;
  int downs = 0, holds = 0, exits = 0, jumps = 0;
};

TEST_F(ControlTest, HoldRaisesEveryLateStepUntilLifted) {
  probe->press = press;
  Down(left);
  Frames(30);
  EXPECT_TRUE(press->IsPress());
  Up(left);
  Frames(3);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(holds, 30);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(press->IsPress());
  // 30 held frames plus 3 after the lift, one entry each. It has to be an ASSERT because the next
  // line indexes the list.
  ASSERT_EQ(probe->isDown.size(), 33u);
  EXPECT_TRUE(probe->isDown[0]) << "down in the frame of the press";
  for (size_t i = 1; i < probe->isDown.size(); ++i) EXPECT_FALSE(probe->isDown[i]) << "frame " << i;
}

// Exit is raised twice for one touch: first when the finger leaves the control, then when it is
// lifted elsewhere. Holds stay at the 5 raised before the slide.
TEST_F(ControlTest, SlidingOffStopsAtOnceAndLiftingExitsAgain) {
  Down(left);
  Frames(5);
  MoveTo({10, 10});  // far from the control
  Frames(5);
  EXPECT_EQ(holds, 5);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(press->IsPress());
  // Ended where the finger slid to, so the lift itself happens off the control.
  in->InjectTouch(1, eng::TouchPhase::Ended, 10, 10);
  Frames(1);
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(holds, 5);
}

TEST_F(ControlTest, DisabledControlsTakeNothing) {
  press->SetEnabled(false);
  jumpDown->SetEnabled(false);
  press->SetIsPress(true);  // even a stale hold raises nothing while disabled
  Down(left);
  Down(jump, 2);
  Frames(3);
  // The counters only ever go up, so a zero sum means that each of them is zero.
  EXPECT_EQ(downs + holds + jumps, 0);
}

TEST_F(ControlTest, OnePressPerDownWhileAnotherFingerHolds) {
  probe->down = jumpDown;
  // The steps build on each other, so their order matters. After finger 1 lifts, the control
  // counts as up although finger 2 was never lifted, which is why finger 3 makes a new press.
  struct Step {
    const char* what;
    int finger;
    bool down;
    int jumps;      // onButtonDown so far
    bool newPress;  // isButtonDown in that frame
  };
  const Step steps[] = {
      {"first finger", 1, true, 1, true},
      {"second finger while held: raised, not a new press", 2, true, 2, false},
      {"first finger lifts: up again", 1, false, 2, false},
      {"a third finger is a new press", 3, true, 3, true},
  };
  for (const Step& s : steps) {
    // Emptied before the touch, so entries 0 and 1 are the two frames of this step.
    probe->isDown.clear();
    if (s.down)
      Down(jump, s.finger);
    else
      Up(jump, s.finger);
    // The first frame takes the touch, and the second shows that isButtonDown lasts for one frame
    // only.
    Frames(2);
    EXPECT_EQ(jumps, s.jumps) << s.what;
    ASSERT_EQ(probe->isDown.size(), 2u);
    EXPECT_EQ(probe->isDown[0], s.newPress) << s.what;
    EXPECT_FALSE(probe->isDown[1]) << s.what << ": cleared at the end of the frame";
  }
}

TEST_F(ControlTest, HeldControlsLookPressedUntilLetGo) {
  // The pressed look is read from the state tint, where white means not pressed. The graphic's own
  // colour is a separate value, checked at the end of the test.
  auto pressed = [](eng::Node* n) { return n->GetComponent<eng::Graphic>()->StateTint() != eng::Color::White(); };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool left, jump;  // looks pressed afterwards
    int frames = 1;
  };
  // One running story: each step starts from the state the step before it left, with its fingers
  // still down, so steps can't be reordered or dropped alone.
  const Step steps[] = {
      {"walk held", [&] { Down(left); }, true, false},
      {"jump held too, by a second finger", [&] { Down(jump, 2); }, true, true},
      {"still held a second later", [] {}, true, true, 30},
      {"jump finger lifts", [&] { Up(jump, 2); }, true, false},
      {"walk finger slides off", [&] { MoveTo({10, 10}); }, false, false},
      {"lifted off the control", [&] { in->InjectTouch(1, eng::TouchPhase::Ended, 10, 10); }, false, false},
      {"walk held again", [&] { Down(left, 3); }, true, false},
      {"the level locks the controls (held state cleared)",
       [&] {
         // Disabling comes with clearing the hold. The next step enables the control again under
         // the same finger and expects no pressed look, so a hold is not picked up again without a
         // new touch.
         press->SetEnabled(false);
         press->SetIsPress(false);
       },
       false, false},
      {"unlocked while the finger stays down", [&] { press->SetEnabled(true); }, false, false},
      {"lifted", [&] { Up(left, 3); }, false, false},
      {"jump held by two fingers", [&] {
         // The look follows the fingers still on the control: lifting 4 leaves it pressed because
         // 5 remains. This differs from isButtonDown, where the first lift already makes way for a
         // new press.
         Down(jump, 4);
         Down(jump, 5);
       }, false, true},
      {"one lifts: the other still holds it", [&] { Up(jump, 4); }, false, true},
      {"jump disabled while held", [&] { jumpDown->SetEnabled(false); }, false, false},
  };
  for (const Step& s : steps) {
    s.act();
    Frames(s.frames);
    EXPECT_EQ(pressed(left), s.left) << s.what;
    EXPECT_EQ(pressed(jump), s.jump) << s.what;
  }
  EXPECT_EQ(left->GetComponent<eng::Graphic>()->color, eng::Color::White()) << "the layout's own colour is kept";
}

// The long side over the short side is compared with the rate. At or above it, portrait gives 0
// (match width) and landscape gives 1 (match height); below it the two swap. For example, 1920 /
// 1080 = 1.7778 is under 1.778 and gives 1, while 1334 / 750 = 1.7787 is over it and gives 0.
TEST(CanvasMatching, ShortSideGovernsOnElongatedScreens) {
  struct Case {
    int w, h;
    float rate;
    float expected;  // -1: left as it was
  };
  const Case cases[] = {
      {1000, 2000, 1.778f, 0},   // portrait 2:1
      {750, 1000, 1.778f, 1},    // portrait 4:3
      {1080, 1920, 1.778f, 1},   // 1.7778 is just below the switch ratio
      {750, 1334, 1.778f, 0},    // 1.7787, above it
      {1000, 2000, 2.f, 0},      // portrait exactly at the switch ratio
      {2000, 1000, 1.778f, 1},   // landscape 2:1
      {1334, 1000, 1.778f, 0},   // landscape 4:3
      {2000, 1000, 2.f, 1},      // landscape exactly at the switch ratio
      {1000, 1000, 1.778f, -1},  // square
  };
  for (const Case& c : cases) {
    // MatchFor returns an empty optional for a square screen, and value_or turns that into the -1
    // of the table.
    auto match = UICanvasScaler::MatchFor(c.w, c.h, c.rate);
    EXPECT_EQ(match.value_or(-1), c.expected) << c.w << " x " << c.h << " at " << c.rate;
  }
}

TEST_F(UiPanelTest, CanvasMatchingAppliesAtStart) {
  struct Case {
    int w, h;
    float expected;
  };
  const Case cases[] = {{1000, 2000, 0}, {2000, 1000, 1}, {1000, 1000, 0.5f}};
  for (const Case& c : cases) {
    // Set before the component is added, because the match is worked out when it starts, in the
    // frame below.
    eng::Platform::SetScreenSize(c.w, c.h);
    eng::Node* node = engine.CreateRoot("Scaled");
    node->AddComponent<eng::RectTransform>();
    auto* s = node->AddComponent<eng::CanvasScaler>();
    // A value that is neither 0 nor 1, so the square case can show that the scaler was left alone.
    s->matchWidthOrHeight = 0.5f;
    node->AddComponent<UICanvasScaler>();
    Frames(1);
    EXPECT_EQ(s->matchWidthOrHeight, c.expected) << c.w << " x " << c.h;
    node->Destroy();
  }
}

class FitterTest : public UiPanelTest {
 public:
  FitterTest() {
    // The canvas shape is 1334 / 750 = 1.7787. Against it, Wide (1.7778) is slightly narrower,
    // Panorama (2.5) is wider, Tall (0.5) is far narrower, and Same is exactly twice the canvas in
    // both directions.
    scaler->referenceResolution = {1334, 750};
    auto svg = [](int w, int h) {
      return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
             std::to_string(h) + "\"><rect width=\"100%\" height=\"100%\"/></svg>";
    };
    WriteData("Bg/Wide.svg", svg(1920, 1080));
    WriteData("Bg/Panorama.svg", svg(2500, 1000));
    WriteData("Bg/Tall.svg", svg(1000, 2000));
    WriteData("Bg/Same.svg", svg(2668, 1500));
  }
  // A background node under the canvas, fitted at start.
  BackgroundFitter* Background(const std::string& picture) {
    // The offset of 40, 40 tells the fits apart: a centred fit keeps it, a fit from the top resets
    // it to 0, 0.
    eng::Node* n = Element(canvasNode, "Background", {40, 40}, {10, 10});
    // The picture is named before the frame below runs, since the fitter needs its size at start.
    n->AddComponent<eng::UiImage>()->sprite = picture;
    auto* fitter = n->AddComponent<BackgroundFitter>();
    Frames(1);
    return fitter;
  }
};

TEST_F(FitterTest, CoversTheCanvas) {
  struct Case {
    const char* what;
    eng::Vec2 screen;
    const char* picture;
    // The one anchor value is expected in anchorMin, anchorMax and pivot alike. Sizes keep the
    // picture's proportions: Wide at 1334 across is 750.375 high, and Panorama at 750 high is 1875
    // across.
    eng::Vec2 anchor, size, position;
  };
  const Case cases[] = {
      {"landscape canvas, picture not wider: full width from the top",
       {1334, 750},
       "Bg/Wide",
       {0.5f, 1},
       {1334, 1080.f * 1334 / 1920},
       {0, 0}},
      {"landscape canvas, wider picture: full height, centred",
       {1334, 750},
       "Bg/Panorama",
       {0.5f, 0.5f},
       {1875, 750},
       {40, 40}},
      {"landscape canvas, picture of its own shape: full width from the top",
       {1334, 750},
       "Bg/Same",
       {0.5f, 1},
       {1334, 750},
       {0, 0}},
      {"portrait canvas: full width, centred",
       {750, 1334},
       "Bg/Wide",
       {0.5f, 0.5f},
       {750, 1080.f * 750 / 1920},
       {40, 40}},
      {"square canvas: full width, centred", {1000, 1000}, "Bg/Tall", {0.5f, 0.5f}, {1000, 2000}, {40, 40}},
  };
  auto* manager = canvasNode->AddComponent<UIManager>();
  for (const Case& c : cases) {
    ui->SetScreenSize(c.screen);
    // With the reference equal to the screen the scale is 1, so the canvas measures exactly what
    // the case names.
    scaler->referenceResolution = c.screen;
    BackgroundFitter* fitter = Background(c.picture);
    auto* rect = fitter->m_painting.Get();
    EXPECT_EQ(fitter->m_uiCanvasRect.Get(), manager->GetLayoutRect()) << c.what;
    EXPECT_EQ(rect->anchorMin, c.anchor) << c.what;
    EXPECT_EQ(rect->anchorMax, c.anchor) << c.what;
    EXPECT_EQ(rect->pivot, c.anchor) << c.what;
    EXPECT_NEAR(rect->sizeDelta.x, c.size.x, 0.01f) << c.what;
    EXPECT_NEAR(rect->sizeDelta.y, c.size.y, 0.01f) << c.what;
    EXPECT_EQ(rect->anchoredPosition, c.position) << c.what;
    fitter->node()->Destroy();
    Frames(1);
  }
}

// With no UIManager on the canvas, the node's name is what leads the fitter to it.
TEST_F(FitterTest, FindsTheRootCanvasByNameWithoutAManager) {
  canvasNode->SetName("UIRootCanvas");
  BackgroundFitter* fitter = Background("Bg/Panorama");
  ASSERT_TRUE(fitter->m_uiCanvasRect);
  EXPECT_EQ(fitter->m_uiCanvasRect->node(), canvasNode);
  EXPECT_NEAR(fitter->m_painting->sizeDelta.y, 750, 0.01f);

  // A later picture is fitted again.
  fitter->SetImageSize("Bg/Wide");
  // No frame runs after SetImageSize, so the new fit must be in place when the call returns. The
  // pivot moves from the centre to the top edge.
  EXPECT_EQ(fitter->m_painting->pivot, (eng::Vec2{0.5f, 1}));
  EXPECT_NEAR(fitter->m_painting->sizeDelta.x, 1334, 0.01f);
}

TEST_F(FitterTest, FitsAgainWhenTheCanvasChangesShape) {
  canvasNode->AddComponent<UIManager>();
  ui->SetScreenSize({1334, 750});
  BackgroundFitter* fitter = Background("Bg/Wide");
  EXPECT_EQ(fitter->m_painting->pivot, (eng::Vec2{0.5f, 1}));  // same shape: full width from the top
  // A 4:3 screen matched by width: the canvas is 1334 x 1000.5, narrower than the picture.
  scaler->matchWidthOrHeight = 0;
  // The height follows from the width: 1334 * 768 / 1024 = 1000.5. At 4:3 the picture is the wider
  // one, so the fit changes to full height, 1778.67 across. The fitter has to notice this by
  // itself within the next frame.
  ui->SetScreenSize({1024, 768});
  Frames(1);
  EXPECT_EQ(fitter->m_painting->pivot, (eng::Vec2{0.5f, 0.5f}));
  EXPECT_NEAR(fitter->m_painting->sizeDelta.y, 1000.5f, 0.1f);
  EXPECT_NEAR(fitter->m_painting->sizeDelta.x, 1000.5f * 1920 / 1080, 0.1f);
}

}  // namespace
}  // namespace ui_test
