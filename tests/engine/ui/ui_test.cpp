/*
 * Exercises the UI layer end to end: rectangle layout, grids, hit testing, pointer events, text,
 * input fields, tweens, script commands and one scene loaded from data. Most tests share a fixture
 * that owns an engine with an input and a UI system and a root canvas on a 1334 x 750 screen. They
 * build nodes under that root, inject touches or mouse events, step the engine, then compare
 * rectangles, tints, counters or logs. Injected input takes effect in the next frame, so a frame
 * has to run before its result is checked. The default text language and the type registry are
 * shared by the whole process, so the tests that change them put them back or clear them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Renderer2D.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/gfx/Window.hpp"
#include "engine/input/InputCommands.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ClickableText.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiCommands.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiRegistration.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTween.hpp"

using namespace eng;

namespace {

// Fixed step for every frame run here. The tween tests count on it: a 0.5 s tween takes 15 frames.
constexpr double kFrame = 1.0 / 30;

// Compares within a thousandth of a unit because placements come from float arithmetic. The checks
// do not abort, so one bad rectangle reports each side that is off, tagged with the case name.
void ExpectRect(const RectF& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.w, w, 1e-3f) << what;
  EXPECT_NEAR(r.h, h, 1e-3f) << what;
}

// Members are initialised in the order they are declared, so the engine has to stay first: the two
// system pointers beside it are obtained from it.
struct UiFixture : ::testing::Test {
  Engine engine;
  InputSystem* in = engine.AddSystem<InputSystem>(false);
  UiSystem* ui = engine.AddSystem<UiSystem>();
  Node* root = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    // Layout here has no window to take a size from; the expected screen coordinates in the
    // fixture's tests follow from these numbers.
    ui->SetScreenSize({1334, 750});
    root = engine.CreateRoot("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
  }
  // Positions use the parent's units with y pointing up. An element anchored to the top edge
  // therefore needs a negative y to move down, while equal anchors make the size argument its real
  // size and spread anchors make it a difference from the anchored span.
  static Node* Element(Node* parent, const std::string& name, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return n;
  }
  // A centred, 100 x 100 button with an image, its top-left corner at screen (x, y).
  Node* ButtonAt(const std::string& name, float x, float y) {
    // Anchor and pivot are both the top-left corner, and y is negated because anchored positions
    // grow upwards while screen coordinates grow downwards. With x = 200, y = 0 the button covers
    // 200 to 300 across and 0 to 100 down.
    Node* n = Element(root, name, {0, 1}, {0, 1}, {0, 1}, {x, -y}, {100, 100});
    // The image is what a touch lands on; the button is found through it. With no graphic catching
    // touches, a pick goes straight past the button.
    n->AddComponent<UiImage>();
    n->AddComponent<Button>();
    return n;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Press and lift each get a frame of their own, so the press has been handled by the time the
  // lift arrives. Two frames have passed on return.
  void Tap(Vec2 p, int finger = 1) {
    in->InjectTouch(finger, TouchPhase::Began, p.x, p.y);
    Frame();
    in->InjectTouch(finger, TouchPhase::Ended, p.x, p.y);
    Frame();
  }
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST(RectTransformLayout, AnchorsPivotsAndScale) {
  UiPlacement parent;  // a 400 x 300 parent, y up, no flip
  parent.local = {0, 0, 400, 300};
  struct Case {
    const char* what;
    Vec2 aMin, aMax, pivot, pos, delta, scale;
    RectF expected;  // in the parent's units
  };
  // Size is the anchored span plus the delta, and the pivot lands on the anchor point plus the
  // position. For the bottom-right case the anchor is (400, 0), the pivot goes to (390, 10), and
  // an 80 x 40 box with its pivot at its own bottom right starts at (310, 10). Scale acts around
  // the pivot last: 100 x 50 centred on (200, 150) doubled becomes 200 x 100 from (100, 100).
  const Case cases[] = {
      {"stretched, full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}, {0, 0, 400, 300}},
      {"stretched with 10 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1}, {10, 10, 380, 280}},
      {"stretched, pivot corner, moved", {0, 0}, {1, 1}, {0, 0}, {5, 7}, {-20, -20}, {1, 1}, {5, 7, 380, 280}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1}, {150, 125, 100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {1, 1}, {180, 105, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}, {1, 1}, {10, 250, 80, 40}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40}, {1, 1}, {310, 10, 80, 40}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {1, 1}, {0, 240, 400, 60}},
      {"scaled about its pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {2, 2}, {100, 100, 200, 100}},
      {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {0, 0, 50, 25}},
  };
  for (const Case& c : cases) {
    // Works on plain values with no node or canvas. As the parent placement has neither flip nor
    // scale, the screen rectangle can be compared directly in the parent's units.
    UiPlacement p = RectTransform::Place(parent, c.aMin, c.aMax, c.pivot, c.pos, c.delta, c.scale);
    ExpectRect(p.ScreenRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h, c.what);
  }
}

TEST_F(UiFixture, CanvasFlipsToScreenAndNestsRectangles) {
  // A panel in the canvas's top-right corner, and a child stretched inside it with a margin.
  Node* panel = Element(root, "Panel", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 200});
  // A delta of -20 on a full stretch leaves 10 on each side: the 300 x 200 panel at (1024, 20)
  // gives 280 x 180 at (1034, 30). The panel's own y is 20 because its top lies at 730 in canvas
  // units, and 750 - 730 is 20 once flipped.
  Node* inner = Element(panel, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), 1334 - 310, 20, 300, 200, "panel");
  ExpectRect(inner->GetComponent<RectTransform>()->ScreenRect(), 1334 - 300, 30, 280, 180, "inner");
  EXPECT_EQ(inner->GetComponent<RectTransform>()->Rect().w, 280);

  // A scaler halves the canvas units: the same layout covers half the pixels.
  auto* scaler = root->AddComponent<CanvasScaler>();
  // Both screen sides are half the reference, so the factor is 0.5 however width and height are
  // weighted. The canvas itself becomes 2668 units wide, and the panel's 10 and 20 unit offsets
  // shrink to 5 and 10 pixels.
  scaler->referenceResolution = {2668, 1500};
  ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), 1334 - 155, 10, 150, 100, "scaled panel");
  EXPECT_NEAR(root->GetComponent<RectTransform>()->Rect().w, 2668, 1e-3);

  auto* rt = inner->GetComponent<RectTransform>();
  // The anchors stay as they are, so the new width has to be written as a difference: they span
  // the panel's 300 units, and 100 - 300 gives a delta of -200.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rt->Rect().w, 100, 1e-3);
  EXPECT_NEAR(rt->sizeDelta.x, -200, 1e-3);
}

TEST(CanvasScalerFactor, BlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vec2 screen, reference;
    float match;
    float expected;
  };
  // The row with a match of 0.5 and a screen of 2668 x 375 tells the two ways of blending apart.
  // Its ratios are 2 and 0.5: a plain average would give 1.25, while blending logarithms gives
  // their geometric mean, 1. The last row checks the same with the square root of the product.
  const Case cases[] = {
      {{1080, 1920}, {750, 1334}, 0, 1080.f / 750},               // portrait, width governs
      {{1080, 1920}, {750, 1334}, 1, 1920.f / 1334},              // portrait, height governs
      {{1536, 2048}, {750, 1334}, 0, 1536.f / 750},               // 4:3 tablet, width
      {{1536, 2048}, {750, 1334}, 1, 2048.f / 1334},              // 4:3 tablet, height
      {{1920, 1080}, {1334, 750}, 1, 1080.f / 750},               // landscape, height
      {{2668, 375}, {1334, 750}, 0.5f, 1},                        // twice as wide, half as high
      {{1920, 1080}, {1334, 750}, 0.5f, std::sqrt(1920.f / 1334 * 1080.f / 750)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, c.reference, c.match), c.expected, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiFixture, GridPlacesChildrenFromItsStartCorner) {
  Node* gridNode = Element(root, "Grid", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {250, 400});
  auto* grid = gridNode->AddComponent<GridLayout>();
  // With the spacing below, columns start every 110 pixels and rows every 55, which is where the
  // expected corners come from.
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  std::vector<RectTransform*> items;
  // Children start as 1 x 1 boxes with corner anchors and a centred pivot. The grid has to replace
  // size and place alike for the checks to pass, which is why the width is compared too.
  for (int i = 0; i < 5; ++i) items.push_back(Element(gridNode, "I" + std::to_string(i), {}, {}, {0.5f, 0.5f}, {}, {1, 1})->GetComponent<RectTransform>());
  Element(gridNode, "Hidden", {}, {}, {0.5f, 0.5f}, {}, {1, 1})->SetActive(false);

  struct Case {
    GridConstraint constraint;
    int count;
    GridCorner corner;
    std::vector<Vec2> topLefts;  // screen
  };
  // Five items in two columns take three rows. Starting from the lower right, item 0 goes to the
  // last column and row, (110, 110), and item 4 ends at (110, 0): the corner turns the filling
  // order around, while the block of cells stays at the grid's top left. Two fixed rows need three
  // columns, filled across before down. In the flexible case three columns would need 320 of the
  // 250 available.
  const Case cases[] = {
      {GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
      {GridConstraint::FixedColumnCount, 2, GridCorner::LowerRight, {{110, 110}, {0, 110}, {110, 55}, {0, 55}, {110, 0}}},
      {GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
      {GridConstraint::Flexible, 0, GridCorner::UpperLeft, {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},  // 250 wide: 2 fit
  };
  for (const Case& c : cases) {
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner = c.corner;
    // Arranging by hand applies the changed settings at once, so no frame is needed before reading
    // the rectangles.
    grid->Arrange();
    for (size_t i = 0; i < items.size(); ++i) {
      const RectF r = items[i]->ScreenRect();
      EXPECT_NEAR(r.x, c.topLefts[i].x, 1e-3) << "item " << i << " constraint " << int(c.constraint);
      EXPECT_NEAR(r.y, c.topLefts[i].y, 1e-3) << "item " << i << " constraint " << int(c.constraint);
      EXPECT_NEAR(r.w, 100, 1e-3);
    }
  }
}

// The end-of-frame pass runs an outer grid before the grid inside one of its cells, whatever
// order they came on in: the outer one gives the inner its width, which sets its columns.
TEST_F(UiFixture, FrameEndArrangesOuterGridsBeforeTheGridsInTheirCells) {
  Node* outerNode = Element(root, "Outer", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 400});
  // At its own width of 100 the inner grid has room for one column. It needs the 230 that the
  // outer cell gives it before two columns fit.
  Node* innerNode = Element(outerNode, "Inner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
  auto* inner = innerNode->AddComponent<GridLayout>();
  inner->cellSize = {100, 40};
  inner->spacing = {10, 0};  // Flexible: 2 columns once 210 or more wide
  std::vector<RectTransform*> items;
  for (int i = 0; i < 2; ++i) items.push_back(Element(innerNode, "I" + std::to_string(i), {}, {}, {0.5f, 0.5f}, {}, {1, 1})->GetComponent<RectTransform>());
  // Comes on after the inner grid, so arranging in order of addition would lay out the inner one
  // while it is still 100 wide and put the second item below the first.
  auto* outer = outerNode->AddComponent<GridLayout>();
  outer->cellSize = {230, 100};
  outer->constraint = GridConstraint::FixedColumnCount;
  outer->constraintCount = 1;
  Frame();
  EXPECT_NEAR(innerNode->GetComponent<RectTransform>()->Rect().w, 230, 1e-3);
  ExpectRect(items[1]->ScreenRect(), 110, 0, 100, 40, "second item beside the first");
}

// ---------------------------------------------------------------------------------------------
// Hit testing and pointer events

TEST_F(UiFixture, PickFollowsDrawingOrderAndInteractable) {
  Node* back = ButtonAt("Back", 0, 0);
  Node* front = ButtonAt("Front", 50, 50);  // overlaps Back's lower-right quarter
  Node* label = Element(front, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  label->AddComponent<UIText>();
  auto* backBtn = back->GetComponent<Button>();
  auto* frontBtn = front->GetComponent<Button>();
  const Vec2 overlap{75, 75};

  // Two steps decide the answer: the frontmost graphic under the point is the label, and from
  // there the search climbs to the button above it in the tree.
  EXPECT_EQ(canvas->Pick(overlap), frontBtn) << "last sibling is in front; its label passes the touch up";
  EXPECT_EQ(canvas->Pick({25, 25}), backBtn);
  EXPECT_EQ(canvas->Pick({500, 500}), nullptr);

  // Sibling order is drawing order, so moving the node to the front of the list puts it behind
  // everything else in the canvas.
  front->SetAsFirstSibling();
  EXPECT_EQ(canvas->Pick(overlap), backBtn) << "moved behind";
  front->SetAsLastSibling();

  frontBtn->SetInteractable(false);
  // Refusing presses is not the same as letting them through. The label still catches the touch,
  // but its button does not take it, so the label itself comes back and the button behind stays
  // out of reach.
  PointerTarget* blocked = canvas->Pick(overlap);
  EXPECT_NE(blocked, backBtn) << "a refusing button still shields what is behind it";
  EXPECT_EQ(blocked->node(), label) << "the touched graphic takes it";
  frontBtn->SetInteractable(true);

  // Both graphics have to be switched off, since either one covers the overlap and would catch the
  // touch alone.
  front->GetComponent<UiImage>()->raycastTarget = false;
  label->GetComponent<UIText>()->raycastTarget = false;
  EXPECT_EQ(canvas->Pick(overlap), backBtn) << "graphics that do not catch touches let them through";
  // The label stays off from here on, so the last check finds the image as the front graphic and
  // not the label.
  front->GetComponent<UiImage>()->raycastTarget = true;

  front->SetActive(false);
  EXPECT_EQ(canvas->Pick(overlap), backBtn) << "inactive elements are skipped";
  front->SetActive(true);

  // Disabling takes the component out of the search altogether, and the image that was hit is
  // returned in its place.
  frontBtn->SetEnabled(false);
  EXPECT_EQ(canvas->Pick(overlap), front->GetComponent<UiImage>()) << "a disabled button gets nothing";
}

// Writes the events it hears.
class Recorder : public UiPointerTarget {
 public:
  // Entries keep the order in which the events arrived, so a test can compare a whole gesture at
  // once, including anything it did not expect.
  std::vector<std::string> log;
  void OnPointerDown(const PointerEvent& e) override { log.push_back("down " + std::to_string(e.pointerId)); }
  void OnPointerUp(const PointerEvent& e) override { log.push_back("up " + std::to_string(e.pointerId)); }
  void OnPointerExit(const PointerEvent& e) override { log.push_back("exit " + std::to_string(e.pointerId)); }
  void OnPointerDrag(const PointerEvent& e) override {
    // Deltas are cut to whole numbers to keep the log readable; the touches injected here move by
    // whole pixels, so nothing is lost.
    log.push_back("drag " + std::to_string(int(e.delta.x)) + "," + std::to_string(int(e.delta.y)));
  }
};

TEST_F(UiFixture, PointerEventsReachComponentsWithSeveralFingers) {
  // The two elements leave a gap from 100 to 200, which lets a finger slide off the left one
  // without touching the right one.
  Node* left = Element(root, "Left", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
  left->AddComponent<UiImage>();
  auto* l = left->AddComponent<Recorder>();
  Node* right = Element(root, "Right", {0, 1}, {0, 1}, {0, 1}, {200, 0}, {100, 100});
  right->AddComponent<UiImage>();
  auto* r = right->AddComponent<Recorder>();

  in->InjectTouch(1, TouchPhase::Began, 50, 50);
  Frame();
  in->InjectTouch(2, TouchPhase::Began, 250, 50);  // a second finger while the first holds
  in->InjectTouch(1, TouchPhase::Moved, 60, 45);
  Frame();
  in->InjectTouch(1, TouchPhase::Moved, 150, 45);  // slides off the left element
  Frame();
  in->InjectTouch(1, TouchPhase::Moved, 160, 45);
  Frame();
  in->InjectTouch(1, TouchPhase::Ended, 160, 45);
  in->InjectTouch(2, TouchPhase::Ended, 250, 50);
  Frame(2);
  // An element that took the press keeps getting that finger's drags and its lift even after the
  // finger has left. Deltas are steps from the last position with y pointing down: from (50, 50)
  // to (60, 45) is 10,-5, then on to x = 150 is 90,0. The other finger leaves no trace in this
  // log.
  EXPECT_EQ(l->log, (std::vector<std::string>{"down 1", "drag 10,-5", "drag 90,0", "exit 1", "drag 10,0", "up 1"}));
  EXPECT_EQ(r->log, (std::vector<std::string>{"down 2", "up 2"}));

  l->log.clear();
  l->SetEnabled(false);
  Tap({50, 50});
  EXPECT_TRUE(l->log.empty()) << "a disabled component hears nothing";
}

TEST_F(UiFixture, ButtonClicksOnlyWhenLiftedOverIt) {
  Node* n = ButtonAt("Btn", 0, 0);
  auto* b = n->GetComponent<Button>();
  auto* img = n->GetComponent<UiImage>();
  int clicks = 0, downs = 0, ups = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->onDown.AddListener([&] { ++downs; });
  // The id returned when a listener is added is the handle needed to remove it again later.
  const int upId = b->onUp.AddListener([&] { ++ups; });

  in->InjectTouch(1, TouchPhase::Began, 50, 50);
  Frame();
  EXPECT_TRUE(b->IsPressed());
  EXPECT_EQ(img->StateTint(), b->pressTint);
  in->InjectTouch(1, TouchPhase::Ended, 50, 50);
  Frame();
  EXPECT_EQ(img->StateTint(), Color::White());
  EXPECT_EQ(clicks, 1);

  in->InjectTouch(1, TouchPhase::Began, 50, 50);
  Frame();
  in->InjectTouch(1, TouchPhase::Moved, 300, 300);  // slides off, lifts elsewhere
  Frame();
  EXPECT_EQ(img->StateTint(), Color::White()) << "the tint goes when the finger leaves";
  in->InjectTouch(1, TouchPhase::Ended, 300, 300);
  Frame();
  // A lift away from the button still counts as an up but makes no click, hence one click against
  // two downs and two ups.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);

  // Removed before both remaining taps, so the up counter has to stay at 2 even though the second
  // of them clicks.
  b->onUp.RemoveListener(upId);
  b->SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1) << "refused";
  b->SetInteractable(true);
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ups, 2) << "a removed listener is not called";
}

TEST_F(UiFixture, MouseHoverTintsTheButtonUnderItOnly) {
  Node* a = ButtonAt("A", 0, 0);
  Node* b = ButtonAt("B", 200, 0);
  auto* ba = a->GetComponent<Button>();
  auto* imgA = a->GetComponent<UiImage>();
  auto* imgB = b->GetComponent<UiImage>();

  Tap({50, 50});  // a finger is no mouse pointer: nothing hovers
  EXPECT_FALSE(ba->IsHovered());
  EXPECT_EQ(imgA->StateTint(), Color::White());

  // Input commands are handed something that can step frames; this adapter passes such requests to
  // the fixture, so commands and tests advance the same engine by the same step.
  struct Frames : FrameRunner {
    UiFixture& f;
    explicit Frames(UiFixture& fx) : f(fx) {}
    void RunFrames(int n) override { f.Frame(n); }
    double FrameTime() const override { return kFrame; }
  } frames(*this);
  std::string error;
  // One coordinate is not enough: the command fails and leaves the pointer where it was.
  EXPECT_FALSE(RunInputCommand("mouse-move", {"50"}, engine, frames, error));
  ASSERT_TRUE(RunInputCommand("mouse-move", {"50", "50"}, engine, frames, error)) << error;
  Frame();
  EXPECT_TRUE(ba->IsHovered());
  EXPECT_EQ(imgA->StateTint(), ba->hoverTint);
  EXPECT_TRUE(ba->WantsHandCursor());
  EXPECT_EQ(in->Pointers().Hovered(), ba);

  in->InjectMouseButton(kMouseLeft, true, 50, 50);
  Frame();
  EXPECT_EQ(imgA->StateTint(), ba->pressTint) << "pressed beats hovered";
  in->InjectMouseButton(kMouseLeft, false, 50, 50);
  Frame();
  EXPECT_EQ(imgA->StateTint(), ba->hoverTint) << "still under the pointer after the click";

  in->InjectMouseMove(250, 50);
  Frame();
  EXPECT_FALSE(ba->IsHovered());
  EXPECT_EQ(imgA->StateTint(), Color::White());
  EXPECT_EQ(imgB->StateTint(), b->GetComponent<Button>()->hoverTint);

  // A button that stops taking presses loses the hover look and the hand.
  b->GetComponent<Button>()->SetInteractable(false);
  // The mouse still rests on the button at (250, 50). The hover look goes because the button
  // changed, with no movement needed to trigger it.
  Frame();
  EXPECT_EQ(imgB->StateTint(), Color::White());
  EXPECT_FALSE(b->GetComponent<Button>()->WantsHandCursor());
}

TEST_F(UiFixture, NudgeMovesWhatIsShownAndHitAboveTheLayout) {
  Node* n = ButtonAt("Btn", 0, 0);
  auto* rt = n->GetComponent<RectTransform>();
  // Shifts the shown rectangle without changing the anchored position, so clearing it restores the
  // old place exactly. No frame runs between setting it and the checks: rectangle and hit test
  // follow the current value.
  rt->nudge = {300, 0};
  ExpectRect(rt->ScreenRect(), 300, 0, 100, 100, "nudged");
  EXPECT_EQ(in->Pointers().Pick({50, 50}), nullptr);
  EXPECT_EQ(in->Pointers().Pick({350, 50}), n->GetComponent<Button>());
  rt->nudge = {};
  ExpectRect(rt->ScreenRect(), 0, 0, 100, 100, "back");
}

// ---------------------------------------------------------------------------------------------
// Text

TEST(ClickableMarkup, RangesGetTheirColourAndTagsSurvive) {
  using Range = ClickableText::Range;
  const Color red{1, 0, 0, 1};
  struct Case {
    std::string markup;
    bool rich;
    // A range is a start and a length counted in characters of the visible text, then its colour
    // and a callback. Tags do not count, and a Chinese character counts as one, whatever its
    // number of bytes.
    std::vector<Range> ranges;
    std::vector<std::pair<std::string, TextColor>> runs;  // expected (text, colour) runs
  };
  const TextColor base{10, 20, 30, 255}, r8{255, 0, 0, 255}, g8{0, 255, 0, 255};
  // In the third row the visible text is "a green b", so start 4 and length 4 cover "een ". The
  // range begins inside the green span and ends after it, splitting that span and colouring across
  // its closing tag. In the last row markup is off: a zero-width space after each "<" keeps the
  // parser from reading the typed tags, so they come out as ordinary text.
  const Case cases[] = {
      {"Read the terms", true, {{9, 5, red, {}}}, {{"Read the ", base}, {"terms", r8}}},
      {"a <color=#00FF00>green</color> b", true, {}, {{"a ", base}, {"green", g8}, {" b", base}}},
      {"a <color=#00FF00>green</color> b", true, {{4, 4, red, {}}}, {{"a ", base}, {"gr", g8}, {"een ", r8}, {"b", base}}},
      {"隐私政策和用户协议", true, {{0, 4, red, {}}, {5, 4, red, {}}}, {{"隐私政策", r8}, {"和", base}, {"用户协议", r8}}},
      {"x <color=red>y</color>", false, {{0, 1, red, {}}}, {{"x", r8}, {" <\u200Bcolor=red>y<\u200B/color>", base}}},
  };
  for (const Case& c : cases) {
    // The coloured markup goes back through the parser, so the check is on the runs that would be
    // drawn and not on how the tags were written.
    std::vector<TextRun> runs = RichText::Parse(ClickableText::ColoredMarkup(c.markup, c.rich, c.ranges), 20, base);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first) << c.markup;
      EXPECT_EQ(runs[i].color, c.runs[i].second) << c.markup << " run " << i;
    }
  }
}

// Every code point is 10 px wide, lines 20 px high.
TextMetrics Mono() {
  TextMetrics m;
  m.width = [](std::string_view s, int) {
    int n = 0;
    // Each call moves the position past one whole code point, so multi-byte characters count once.
    for (size_t p = 0; p < s.size(); ++n) utf8::Next(s, p);
    return n * 10;
  };
  m.lineHeight = [](int) { return 20; };
  m.ascent = [](int) { return 16; };
  return m;
}

TEST(ClickableHit, CharacterUnderAPoint) {
  const std::string plain = "hello big world";
  // "hello big" is 90 wide and fits into 100; with "world" it would be 150. The dropped space was
  // character 9, so the second line starts at index 10. Indices refer to the plain string, not to
  // the characters left after wrapping.
  const TextLayoutResult layout = TextLayout::Layout({{plain, 16, {}}}, 100, TextAlign::Left, Mono());
  ASSERT_EQ(layout.lines.size(), 2u);  // "hello big" / "world": the wrap space is dropped
  struct Case {
    Vec2 pixel;
    int index;
  };
  const Case cases[] = {
      {{5, 5}, 0}, {{45, 5}, 4}, {{65, 10}, 6}, {{89, 19}, 8}, {{95, 5}, -1},  // past the first line's end
      {{5, 25}, 10}, {{45, 25}, 14},                                          // second line after the dropped space
      {{5, 45}, -1},                                                           // below the text
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClickableText::CharIndexAt(layout, plain, c.pixel, Mono()), c.index) << c.pixel.x << "," << c.pixel.y;
}

TEST_F(UiFixture, TapOnAClickableRangeCallsItWithThePhrase) {
  Node* n = Element(root, "Link", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {1000, 100});
  auto* link = n->AddComponent<ClickableText>();
  link->text = "Read the <color=#0000FF>privacy policy</color> now";
  link->fontSize = 40;
  link->language = UiLanguage::Latin;
  link->wrap = false;  // the picture is then as wide as the text
  std::vector<std::string> phrases;
  // Start 9 and length 14 are counted without the colour tag: "Read the " is nine characters and
  // "privacy policy" fourteen.
  link->AddRange(9, 14, {1, 0, 0, 1}, [&](const std::string& p) { phrases.push_back(p); });
  DrawList list;
  // Drawn once before the shown rectangle is read. With no usable font that rectangle would be
  // empty and the taps below would prove nothing, so the test stops there.
  ui->Draw(list);
  const RectF shown = link->ShownRect();
  ASSERT_GT(shown.w, 0) << "needs a font for the test";

  // The middle of the shown text is inside "privacy policy"; the very start is "Read".
  const float y = shown.y + shown.h / 2;
  const int mid = link->CharIndexAt({shown.x + shown.w * 0.5f, y});
  EXPECT_GE(mid, 9);
  EXPECT_LT(mid, 23);
  Tap({shown.x + shown.w * 0.5f, y});
  // Lands on the first letter, outside the range, so the list of phrases must still hold just one
  // entry.
  Tap({shown.x + 3, y});
  ASSERT_EQ(phrases.size(), 1u);
  EXPECT_EQ(phrases[0], "privacy policy");
}

TEST_F(UiFixture, TextWrapsToItsRectangleAndRedrawsOnlyOnChange) {
  struct Case {
    const char* what;
    std::string text;
    UiLanguage lang;
  };
  const Case cases[] = {
      {"Chinese", "这只小羊想回家，请帮它跨过河流，跳过尖刺，千万别相信狼！", UiLanguage::SimplifiedChinese},
      {"traditional", "這隻小羊想回家，請幫牠跨過河流，跳過尖刺，千萬別相信狼！", UiLanguage::TraditionalChinese},
      {"mixed", "点击 Start 按钮开始 adventure，小羊 wolf 很危险。", UiLanguage::SimplifiedChinese},
      {"English", "A little sheep wants to go home, help it cross the river.", UiLanguage::Latin},
  };
  for (const Case& c : cases) {
    Node* n = Element(root, c.what, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 400});
    auto* label = n->AddComponent<UIText>();
    label->text = c.text;
    label->fontSize = 24;
    label->language = c.lang;
    const UiPlacement p = n->GetComponent<RectTransform>()->Placement();
    // At a scale of 1 the wrap width is the rectangle's own width in pixels.
    const TextStyle style = label->StyleFor(p, 1);
    EXPECT_EQ(style.maxWidth, 200) << c.what;
    const TextLayoutResult layout = ui->Text().Layout(label->DisplayMarkup(), style);
    ASSERT_GT(layout.lines.size(), 1u) << c.what << ": wraps";
    std::string joined;
    for (const TextLine& line : layout.lines) {
      EXPECT_LE(line.width, 200) << c.what;
      std::string lineText;
      for (const TextPiece& piece : line.pieces) lineText += piece.text;
      size_t pos = 0;
      const char32_t first = utf8::Next(lineText, pos);
      EXPECT_FALSE(utf8::IsClosingPunct(first)) << c.what << ": line starts with closing punctuation: " << lineText;
      // The bar marks each line end, so a word broken over two lines reads like "adven|ture" and
      // the search below no longer finds it.
      joined += lineText + "|";
    }
    for (const char* word : {"Start", "adventure", "wolf", "little", "river."}) {
      // The word list serves all four texts; words that do not occur in the current one are
      // skipped.
      if (c.text.find(word) != std::string::npos) {
        EXPECT_NE(joined.find(word), std::string::npos) << c.what << ": '" << word << "' split in " << joined;
      }
    }
    n->SetActive(false);
  }

  Node* n = Element(root, "Counter", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 100});
  auto* label = n->AddComponent<UIText>();
  label->text = "Level 1";
  // Steps run in order on one label, and the expected number is the running total of redraws, not
  // the number for that step. Changing alpha alone costs nothing, whereas a change of red, green
  // or blue, of text, width or language makes a new picture. The new-colour step keeps alpha at
  // 0.5 so that the hue is what differs.
  struct Step {
    const char* what;
    std::function<void()> change;
    int redraws;
  };
  const Step steps[] = {
      {"first draw", [] {}, 1},
      {"nothing changed", [] {}, 1},
      {"fade only", [&] { label->color.a = 0.5f; }, 1},
      {"new text", [&] { label->SetText("Level 2"); }, 2},
      {"new colour", [&] { label->color = {1, 0, 0, 0.5f}; }, 3},
      {"wider box", [&] { n->GetComponent<RectTransform>()->sizeDelta.x = 400; }, 4},
      {"default language", [] { UiSystem::SetDefaultLanguage(TextLang::SimplifiedChinese); }, 5},
  };
  for (const Step& s : steps) {
    s.change();
    DrawList list;
    ui->Draw(list);
    EXPECT_EQ(label->Redraws(), s.redraws) << s.what;
  }
  // The default is static and outlives the fixture; left on Chinese it would carry over into the
  // tests that follow.
  UiSystem::SetDefaultLanguage(TextLang::Latin);
}

// ---------------------------------------------------------------------------------------------
// Input field

TEST_F(UiFixture, InputFieldEditsWithCompositionAndPlaceholder) {
  Node* n = Element(root, "Field", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 60});
  n->AddComponent<UiImage>();
  auto* field = n->AddComponent<InputField>();
  auto* shown = Element(n, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<UIText>();
  auto* hint = Element(n, "Hint", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<UIText>();
  // The field does not draw its text itself: it writes into this component and switches the
  // placeholder on and off.
  field->textComponent = shown;
  field->placeholder = hint;
  // Counted in characters and not bytes: two Chinese characters use up two of the six.
  field->characterLimit = 6;
  int changes = 0, ends = 0;
  field->onValueChanged.AddListener([&] { ++changes; });
  field->onEndEdit.AddListener([&] { ++ends; });
  Frame();
  EXPECT_TRUE(hint->IsEnabled());

  Tap({150, 30});
  ASSERT_TRUE(field->IsFocused());
  // Events are built by hand and given straight to the field, so no keyboard or input method is
  // needed. The bounded copy keeps the text inside the fixed array of the SDL event.
  auto send = [&](SDL_EventType type, const char* textIn) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) SDL_strlcpy(e.text.text, textIn, sizeof e.text.text);
    if (type == SDL_TEXTEDITING) SDL_strlcpy(e.edit.text, textIn, sizeof e.edit.text);
    field->HandleEvent(e);
  };
  auto key = [&](SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    field->HandleEvent(e);
  };
  // Unfinished composition appears in the shown component but stays out of the field's value until
  // it is committed as text input.
  send(SDL_TEXTEDITING, "xiao");
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(hint->IsEnabled()) << "composition hides the placeholder";
  EXPECT_NE(shown->text.find("xiao"), std::string::npos);
  key(SDLK_BACKSPACE);  // belongs to the IME while composing
  send(SDL_TEXTINPUT, "小羊");
  EXPECT_EQ(field->text, "小羊");
  EXPECT_EQ(field->Composition(), "");
  // Puts the caret between the two characters, so the next text goes into the middle and not at
  // the end.
  key(SDLK_LEFT);
  send(SDL_TEXTINPUT, "<b>");
  EXPECT_EQ(field->text, "小<b>羊");
  // Typed angle brackets must stay visible as characters. Either way of escaping is accepted: the
  // parsed text still contains the tag, or a zero-width space breaks it up.
  EXPECT_EQ(RichText::PlainText(shown->text).find("<b>") != std::string::npos ||
                shown->text.find("<\u200Bb>") != std::string::npos,
            true);
  send(SDL_TEXTINPUT, "abcdef");  // limit 6: only one more fits
  EXPECT_EQ(field->text, "小<b>a羊");
  // The caret sits behind the inserted "a": backspace removes that letter, then delete removes the
  // character after the caret.
  key(SDLK_BACKSPACE);
  key(SDLK_DELETE);
  EXPECT_EQ(field->text, "小<b>");
  key(SDLK_RETURN);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, 1);
  // Two accepted inputs, the shortened third one, the backspace and the delete make five.
  // Composing, and the backspace pressed meanwhile, count for nothing.
  EXPECT_EQ(changes, 5);

  field->Clear();
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(hint->IsEnabled());
  Tap({150, 30});
  EXPECT_TRUE(field->IsFocused());
  Tap({800, 500});  // elsewhere
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, 2);
}

// ---------------------------------------------------------------------------------------------
// Tweens

TEST_F(UiFixture, UiTweensMovePositionsColoursAndScale) {
  Node* n = Element(root, "Moving", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* rt = n->GetComponent<RectTransform>();
  auto* img = n->AddComponent<UiImage>();
  bool done = false;
  TweenAnchorPos(rt, {100, 50}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  TweenImageColor(img, {1, 0, 0, 0}, 0.5f).SetEase(Ease::Linear);
  TweenUiScale(n, 2, 0.5f).SetEase(Ease::Linear);
  Frame(8);  // about half-way
  // Eight of 15 frames are 53 percent of the way, so x is near 53 and green near 0.47. The
  // tolerances leave room for a frame more or less.
  EXPECT_NEAR(rt->anchoredPosition.x, 50, 8);
  EXPECT_NEAR(img->color.g, 0.5f, 0.1f);
  EXPECT_FALSE(done);
  Frame(10);
  // Compared exactly: a finished tween has to land on its target value and not merely close to it,
  // even though 18 frames overshoot its 15.
  EXPECT_EQ(rt->anchoredPosition, (Vec2{100, 50}));
  EXPECT_EQ(img->color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(n->LocalScale().x, 2);
  EXPECT_TRUE(done);

  // Two loops of 0.2 s are 12 frames, within the 15 that run: y goes from 50 to 0 and back. The x
  // tween runs on the same rectangle at the same time, so each must write its own axis and leave
  // the other alone.
  TweenAnchorPosY(rt, 0, 0.2f).SetLoops(2, LoopType::PingPong);
  TweenAnchorPosX(rt, -100, 0.2f);
  Frame(15);
  EXPECT_EQ(rt->anchoredPosition, (Vec2{-100, 50})) << "y went there and back";
}

// ---------------------------------------------------------------------------------------------
// Script commands and data

struct EngineFrames : FrameRunner {
  // Held by reference, so the engine has to outlive the runner.
  Engine& engine;
  explicit EngineFrames(Engine& e) : engine(e) {}
  void RunFrames(int n) override {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  double FrameTime() const override { return kFrame; }
};

TEST_F(UiFixture, ScriptCommandsPressThroughThePointerPath) {
  Node* btn = ButtonAt("Btn", 0, 0);
  Element(btn, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<UIText>()->text = "Go";
  // Same place as the first button but a later sibling, so it lies in front and takes whatever is
  // aimed at that one.
  Node* cover = ButtonAt("Cover", 0, 0);
  Node* grey = ButtonAt("Grey", 300, 0);
  grey->GetComponent<Button>()->interactable = false;
  Node* held = ButtonAt("Held", 600, 0);
  int clicks = 0, coverClicks = 0;
  btn->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  cover->GetComponent<Button>()->onClick.AddListener([&] { ++coverClicks; });
  EngineFrames frames(engine);
  std::string error;
  // Clears the message first, so an error read afterwards belongs to the latest command.
  auto run = [&](const char* name, std::vector<std::string> args) {
    error.clear();
    return RunUiCommand(name, args, engine, frames, error);
  };

  // Commands act through a real touch at the node's place, so a covered or refusing button fails
  // with a reason and its listeners are not called.
  EXPECT_FALSE(run("click", {"/Canvas/Btn"}));
  EXPECT_NE(error.find("covered by /Canvas/Cover"), std::string::npos) << error;
  EXPECT_FALSE(run("click", {"Canvas/Grey"}));
  EXPECT_NE(error.find("refuses presses"), std::string::npos) << error;
  EXPECT_FALSE(run("click", {"Canvas/Nope"}));
  EXPECT_EQ(clicks + coverClicks, 0);

  cover->SetActive(false);
  // Naming the label is enough: the touch passes up to the button that contains it.
  EXPECT_TRUE(run("click", {"Canvas/Btn/Label"})) << error;
  EXPECT_EQ(clicks, 1);

  // The finger stays down after the command returns, until a matching release. The hold that
  // follows needs a finger of its own and finishes with a click while this one is still pressed.
  EXPECT_TRUE(run("press", {"Canvas/Held"})) << error;
  EXPECT_TRUE(held->GetComponent<Button>()->IsPressed());
  EXPECT_TRUE(run("hold", {"Canvas/Btn", "0.5"})) << "a second finger while one holds: " << error;
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(run("release", {"Canvas/Held"})) << error;
  EXPECT_FALSE(held->GetComponent<Button>()->IsPressed());
  // Nothing is held there any more, so a second release is an error and not a silent success.
  EXPECT_FALSE(run("release", {"Canvas/Held"}));

  EXPECT_TRUE(run("expect text", {"Canvas/Btn/Label", "Go"})) << error;
  EXPECT_FALSE(run("expect text", {"Canvas/Btn/Label", "Stop"}));
  EXPECT_EQ(error, "text of Canvas/Btn/Label is \"Go\", expected \"Stop\"");
}

// The test layout scene: builds from data, clicks through its listener list, and renders
// headless with Chinese in both scripts and wrapped English. Set SHEEPISH_UI_SCREENSHOT to a
// file name to keep the picture.
TEST(UiTestScene, BuildsClicksAndRenders) {
  // Scene data names its components, and the registry turns those names into types. Emptying it
  // first leaves just the UI components registered on the next line.
  TypeRegistry::Get().Clear();
  RegisterUiComponents(TypeRegistry::Get());
  auto window = Window::Create({1334, 750, true});
  ASSERT_TRUE(window);
  {
    // This inner block ends before the window does, so the texture cache, engine and renderer that
    // use the window's renderer are destroyed while it still exists.
    TextureCache textures(window->Renderer());
    Engine engine;
    auto* in = engine.AddSystem<InputSystem>(false);
    auto* ui = engine.AddSystem<UiSystem>(window->Renderer(), &textures);
    ui->SetScreenSize({1334, 750});
    std::string readError;
    auto json = Templates::ReadFile("scenes/UITest", &readError);
    ASSERT_TRUE(json) << readError;
    std::vector<std::string> errors;
    auto roots = Templates::BuildScene(*json, "scenes/UITest.json", &errors);
    // The streamed message is evaluated on failure alone, so the first error is never read from an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(roots.size(), 1u);
    // The engine takes ownership of the built tree; later code reaches the nodes by path.
    engine.AddRoot(std::move(roots[0]));
    engine.Frame(kFrame);

    Node* label = engine.Find("/UITest/Panel/PlayButton/Label");
    ASSERT_TRUE(label);
    EngineFrames frames(engine);
    std::string error;
    EXPECT_TRUE(RunUiCommand("click", {"UITest/Panel/PlayButton"}, engine, frames, error)) << error;
    EXPECT_EQ(label->GetComponent<UIText>()->text, "Clicked") << "the data listener ran";
    EXPECT_FALSE(RunUiCommand("click", {"UITest/Panel/GreyButton"}, engine, frames, error));
    // Puts the caption back, so that the picture taken below does not show the clicked state.
    label->GetComponent<UIText>()->SetText("Play");
    EXPECT_EQ(engine.Find("/UITest/LevelGrid/Item3")->GetComponent<RectTransform>()->ScreenRect().y,
              engine.Find("/UITest/LevelGrid/Item2")->GetComponent<RectTransform>()->ScreenRect().y);

    auto* link = engine.Find("/UITest/Panel/Link")->GetComponent<ClickableText>();
    // No callback is given: the ranges are there to be drawn in their colour, and nothing taps
    // them.
    link->AddRange(9, 14, {0.2f, 0.4f, 0.9f, 1}, nullptr);
    link->AddRange(32, 10, {0.2f, 0.4f, 0.9f, 1}, nullptr);
    DrawList list;
    ui->Draw(list);
    EXPECT_GT(list.Size(), 20u);
    for (const char* path : {"/UITest/Panel/Simplified", "/UITest/Panel/Traditional", "/UITest/Panel/English"}) {
      auto* text = engine.Find(path)->GetComponent<UIText>();
      // A single line is not as tall as two font sizes, so passing this height means the text has
      // wrapped.
      EXPECT_GT(text->ShownRect().h, text->fontSize * 2.f) << path << " wraps to several lines";
    }
    Renderer2D renderer(window->Renderer());
    Camera2D camera;
    renderer.Render(list, camera);
    Image shot = window->CaptureScreen();
    ASSERT_FALSE(shot.Empty());
    const char* keep = std::getenv("SHEEPISH_UI_SCREENSHOT");
    // Without the variable the picture goes to the test framework's temporary folder, so writing
    // the file is checked either way.
    EXPECT_TRUE(SavePNG(shot, keep ? keep : (std::filesystem::path(testing::TempDir()) / "ui-test.png").string()));
    (void)in;
  }
  TypeRegistry::Get().Clear();
}

}  // namespace

// A sliced panel at a fractional place and scale: every cut lies on a whole pixel and the nine
// pieces tile the rectangle exactly, so no seam line shows between them (the renderer cuts each
// quad to whole pixels on its own).
TEST(NineSliceTest, CutsOnWholePixelsAndPiecesMeetExactly) {
  struct Case {
    eng::RectF dst;
    eng::Vec2 tex, natural;
    float pixelScale;
  };
  const Case cases[] = {
      {{171.3f, 155.6f, 683.7f, 455.2f}, {139, 139}, {96, 96}, 1.4507f},  // 4:3 panel
      {{388.9f, 67.2f, 789.4f, 524.9f}, {174, 174}, {96, 96}, 1.8125f},   // 21:9 panel
      {{277.5f, 509.1f, 205.3f, 70.4f}, {81, 58}, {112, 80}, 0.7234f},    // a button
  };
  const std::vector<float> border{28, 28, 28, 28};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dst.x) + "," + std::to_string(c.dst.y));
    // Pieces come row by row, three to a row, which the index row * 3 + col below relies on.
    const auto slices = eng::UiImage::NineSlices(c.dst, c.tex, c.natural, border, c.pixelScale);
    ASSERT_EQ(slices.size(), 9u);
    float area = 0;
    for (const auto& s : slices) {
      // Exact equality with the rounded value demands whole pixels for the source cuts as well as
      // for the target ones.
      for (float v : {s.dest.x, s.dest.y, s.dest.w, s.dest.h, s.source.x, s.source.y, s.source.w, s.source.h})
        EXPECT_EQ(v, std::round(v));
      area += s.dest.w * s.dest.h;
    }
    // Row by row the pieces meet edge to edge.
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 2; ++col)
        EXPECT_EQ(slices[row * 3 + col].dest.x + slices[row * 3 + col].dest.w, slices[row * 3 + col + 1].dest.x);
    // The expected size is the distance between the rounded edges, not the rounded size. For the
    // button the top 509.1 becomes 509 and the bottom 579.5 becomes 580, giving a height of 71
    // where rounding 70.4 would give 70.
    const float w = std::round(c.dst.x + c.dst.w) - std::round(c.dst.x);
    const float h = std::round(c.dst.y + c.dst.h) - std::round(c.dst.y);
    // A gap or an overlap between pieces would change the sum. The areas are whole numbers small
    // enough for a float to hold exactly, so no tolerance is needed.
    EXPECT_EQ(area, w * h);
  }
}
