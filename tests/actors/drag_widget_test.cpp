// Dragging screen widgets: the play screen's draggable elements and DragObjectXY on a widget
// follow the finger in canvas units.
#include <gtest/gtest.h>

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

  // A 200 x 200 button with an image, centred at canvas point `at` from the canvas centre.
  eng::Node* ButtonAt(const std::string& name, eng::Vec2 at) {
    eng::Node* n = canvasNode->CreateChild(name);
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = {200, 200};
    n->AddComponent<eng::UiImage>();
    n->AddComponent<eng::Button>();
    return n;
  }
  static eng::Vec2 Anchored(eng::Node* n) { return n->GetComponent<eng::RectTransform>()->anchoredPosition; }
  static eng::Vec2 Centre(eng::Node* n) { return n->GetComponent<eng::RectTransform>()->ScreenCenter(); }

  eng::Node* canvasNode = nullptr;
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

TEST_F(DragWidgetTest, DraggableWidgetFollowsTheFingerInCanvasUnits) {
  for (const AxisCase& c : kAxisCases) {
    SCOPED_TRACE(c.what);
    eng::Node* btn = ButtonAt("Tip", {100, 50});
    auto* drag = btn->AddComponent<DraggableWidget>();
    drag->dragDir = c.dir;
    const eng::Vec2 start = Centre(btn);
    DownAtScreen(start);
    for (int i = 1; i <= 3; ++i) MoveToScreen(start + eng::Vec2{20.f * i, 10.f * i});
    Frames(1);
    EXPECT_NEAR(Anchored(btn).x, 100 + c.expected.x, 1e-3);
    EXPECT_NEAR(Anchored(btn).y, 50 + c.expected.y, 1e-3);
    Up();
    btn->Destroy();
    Frames(1);
  }
}

TEST_F(DragWidgetTest, DraggableWidgetMovesOnlyWhenOnAndPressedItself) {
  eng::Node* btn = ButtonAt("Pause", {0, 0});
  eng::Node* other = ButtonAt("Replay", {400, 0});
  auto* drag = btn->AddComponent<DraggableWidget>();
  int clicks = 0;
  btn->GetComponent<eng::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  // A finger that pressed another element moves nothing here.
  DownAtScreen(Centre(other));
  MoveToScreen(Centre(other) + eng::Vec2{50, 0});
  Up();
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  // Switched off: the button only clicks.
  drag->SetEnabled(false);
  DownAtScreen(Centre(btn));
  MoveToScreen(Centre(btn) + eng::Vec2{40, 0});
  Up();
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  EXPECT_EQ(clicks, 1);
  // A target elsewhere moves instead of the element itself.
  drag->SetEnabled(true);
  drag->target = other->GetComponent<eng::RectTransform>();
  DownAtScreen(Centre(btn));
  MoveToScreen(Centre(btn) + eng::Vec2{40, 0});
  Frames(1);
  EXPECT_EQ(Anchored(btn), eng::Vec2(0, 0));
  EXPECT_NEAR(Anchored(other).x, 480, 1e-3);
  Up();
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
