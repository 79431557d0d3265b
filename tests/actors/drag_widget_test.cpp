// Dragging screen widgets: the play screen's draggable elements and DragObjectXY on a widget
// follow the finger in canvas units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/DragObjectXY.hpp"
#include "actors/DraggableWidget.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/drag_fixture.hpp"

namespace {

class DragWidgetTest : public dragtest::DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    engine->AddSystem<eng::UiSystem>()->SetScreenSize({1334, 750});
    canvasNode = engine->CreateRoot("Canvas");
    canvasNode->AddComponent<eng::RectTransform>();
    canvasNode->AddComponent<eng::Canvas>();
    // Twice the screen's pixels: a canvas unit is half a pixel.
    canvasNode->AddComponent<eng::CanvasScaler>()->referenceResolution = {2668, 1500};
  }

  // A 200 x 200 button with an image, centred at canvas point `at` from the canvas centre; with
  // `draggable` its drag component sits before the button, as in the play screen.
  eng::Node* ButtonAt(const std::string& name, eng::Vec2 at, bool draggable = false) {
    eng::Node* n = canvasNode->CreateChild(name);
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = {200, 200};
    n->AddComponent<eng::UiImage>();
    if (draggable) n->AddComponent<DraggableWidget>();
    n->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
    return n;
  }
  static eng::Vec2 Anchored(eng::Node* n) { return n->GetComponent<eng::RectTransform>()->anchoredPosition; }
  static eng::Vec2 Centre(eng::Node* n) { return n->GetComponent<eng::RectTransform>()->ScreenCenter(); }
  // Down at the element's centre, moved by `by` in `steps` frames, lifted.
  void Drag(eng::Node* n, eng::Vec2 by, int steps = 3) {
    const eng::Vec2 start = Centre(n);
    DownAtScreen(start);
    for (int i = 1; i <= steps; ++i) MoveToScreen(start + by * (static_cast<float>(i) / steps));
    Up();
  }

  eng::Node* canvasNode = nullptr;
  int clicks = 0;
};

struct AxisCase {
  const char* what;
  DragDir dir;
  eng::Vec2 expected;  // canvas units moved for a finger moved by (+60, +30) px (down the screen)
};
const AxisCase kAxisCases[] = {
    {"free", DragDir::XY, {120, -60}},
    {"horizontal only", DragDir::X, {120, 0}},
    {"vertical only", DragDir::Y, {0, -60}},
};

TEST_F(DragWidgetTest, DraggableWidgetFollowsTheFingerInCanvasUnitsAndNeverClicks) {
  for (const AxisCase& c : kAxisCases) {
    SCOPED_TRACE(c.what);
    eng::Node* btn = ButtonAt("Tip", {100, 50}, true);
    btn->GetComponent<DraggableWidget>()->dragDir = c.dir;
    Drag(btn, {60, 30});
    EXPECT_NEAR(Anchored(btn).x, 100 + c.expected.x, 1e-3);
    EXPECT_NEAR(Anchored(btn).y, 50 + c.expected.y, 1e-3);
    // The finger was over the button when it lifted, but it dragged: no press.
    EXPECT_EQ(clicks, 0);
    btn->Destroy();
    Frames(1);
  }
}

TEST_F(DragWidgetTest, APressIsAPressAndADragIsADrag) {
  eng::Node* btn = ButtonAt("Pause", {0, 0}, true);
  eng::Node* other = ButtonAt("Replay", {400, 0});
  auto* drag = btn->GetComponent<DraggableWidget>();
  // A tap, and a finger that wobbles less than the slop, press the button and move nothing.
  Drag(btn, {0, 0}, 1);
  Drag(btn, {DraggableWidget::kDragSlop - 2, 0});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  // A finger that pressed another element moves nothing here.
  Drag(other, {50, 0});
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  // Switched off: a finger sliding off the button neither drags nor presses it.
  clicks = 0;
  drag->SetEnabled(false);
  Drag(btn, {150, 0});
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  EXPECT_EQ(clicks, 0);
  // A target elsewhere moves instead of the element itself.
  drag->SetEnabled(true);
  drag->target = other->GetComponent<eng::RectTransform>();
  Drag(btn, {40, 0});
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  EXPECT_NEAR(Anchored(other).x, 480, 1e-3);
  EXPECT_EQ(clicks, 0);
}

TEST_F(DragWidgetTest, ADraggedElementStaysOnScreen) {
  struct Case {
    const char* what;
    eng::Vec2 by;  // px, far past an edge
  } cases[] = {{"left", {-2000, 0}}, {"right", {2000, 0}}, {"top", {0, -2000}}, {"bottom", {0, 2000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Node* btn = ButtonAt("Tip", {0, 0}, true);
    Drag(btn, c.by, 4);
    const eng::RectF r = btn->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, -1e-3);
    EXPECT_GE(r.y, -1e-3);
    EXPECT_LE(r.x + r.w, 1334 + 1e-3);
    EXPECT_LE(r.y + r.h, 750 + 1e-3);
    // Pressed against the edge it reached.
    EXPECT_TRUE(std::fabs(r.x) < 1e-3 || std::fabs(r.y) < 1e-3 || std::fabs(r.x + r.w - 1334) < 1e-3 ||
                std::fabs(r.y + r.h - 750) < 1e-3);
    btn->Destroy();
    Frames(1);
  }
}

TEST_F(DragWidgetTest, AClaimedElementGoesHomeOnlyForItsOwner) {
  eng::Node* btn = ButtonAt("Jump", {10, 20}, true);
  auto* drag = btn->GetComponent<DraggableWidget>();
  const eng::ObjectId oldLevel{1, 1}, newLevel{2, 1};
  EXPECT_EQ(drag->Claim(oldLevel), eng::Vec2(10, 20));
  Drag(btn, {60, 0});
  // A replay loads the new level before the old one is gone: the new claim keeps the first
  // home and puts the element there at once.
  EXPECT_EQ(drag->Claim(newLevel), eng::Vec2(10, 20));
  EXPECT_EQ(Anchored(btn), eng::Vec2(10, 20));
  Drag(btn, {60, 0});
  // The old level's late goodbye changes nothing; the owner's puts it home and stops dragging.
  drag->Return(oldLevel);
  EXPECT_TRUE(drag->IsEnabled());
  EXPECT_NE(Anchored(btn), eng::Vec2(10, 20));
  drag->Return(newLevel);
  EXPECT_FALSE(drag->IsEnabled());
  EXPECT_EQ(Anchored(btn), eng::Vec2(10, 20));
}

TEST_F(DragWidgetTest, DragObjectXYOnAWidgetFollowsTheFingerInCanvasUnits) {
  for (const AxisCase& c : kAxisCases) {
    SCOPED_TRACE(c.what);
    eng::Node* btn = ButtonAt("Level", {-200, 100});
    auto* drag = btn->AddComponent<DragObjectXY>();
    drag->dragDir = c.dir;
    drag->DragScale = 1.25f;
    Frames(1);
    // Grabbed off its centre; the offset is kept.
    const eng::Vec2 grab = Centre(btn) + eng::Vec2{-30, 20};
    HoldAndDragScreen(grab, grab + eng::Vec2{60, 30});
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_NEAR(btn->LocalScale().x, 1.25, 1e-5);
    EXPECT_NEAR(Anchored(btn).x, -200 + c.expected.x, 1e-2);
    EXPECT_NEAR(Anchored(btn).y, 100 + c.expected.y, 1e-2);
    Up();
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_NEAR(btn->LocalScale().x, 1, 1e-5);
    btn->Destroy();
    Frames(1);
  }
}

}  // namespace
