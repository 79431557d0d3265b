// The menus' own motion: drifting pictures that wrap round, a breathing button, a shake that
// settles back exactly, and a decorative sheep whose frames reach its screen picture.
#include <cmath>
#include <set>
#include <string>

#include "engine/anim/AnimController.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/GridLayout.hpp"
#include "support/ui_fixture.hpp"
#include "ui/UIBreathe.hpp"
#include "ui/UIDrift.hpp"
#include "ui/UISheepAnim.hpp"
#include "ui/UIShake.hpp"
#include "ui/UIStarBurst.hpp"

namespace ui_test {
namespace {

using MenuMotionTest = UiPanelTest;

TEST_F(MenuMotionTest, DriftLeavesOneSideAndComesBackOnTheOther) {
  // A 1000-wide strip; a 100-wide cloud anchored at its left edge.
  eng::Node* strip = Element(canvasNode, "Strip", {0, 0}, {1000, 200});
  eng::Node* cloud = Element(strip, "Cloud", {0, 0}, {100, 50});
  auto* rt = cloud->GetComponent<eng::RectTransform>();
  // With anchor and pivot both on the left, anchoredPosition.x is the distance from the strip's
  // left edge to the cloud's left edge, which is what the numbers below count.
  rt->anchorMin = rt->anchorMax = {0, 0.5f};
  rt->pivot = {0, 0.5f};
  auto* drift = cloud->AddComponent<UIDrift>();
  drift->speed = 200;  // 10 units a test frame
  Frames(10);
  EXPECT_NEAR(rt->anchoredPosition.x, 100, 1e-3);
  drift->Step(895);  // its left edge at 995: still inside
  EXPECT_NEAR(rt->anchoredPosition.x, 995, 1e-3);
  drift->Step(10);  // gone off the right: back in from beyond the left edge
  // The wrap distance is the strip's 1000 plus the cloud's 100. From 1005 that gives -95, so the 5
  // units of overshoot are kept and the cloud does not jump.
  EXPECT_NEAR(rt->anchoredPosition.x, 1005 - 1100, 1e-3);
  drift->Step(-100);  // leftwards past the left: wraps the other way
  // -95 less 100 is -195, which is beyond -100, where the cloud has wholly left the strip. Adding
  // 1100 brings it to 905.
  EXPECT_NEAR(rt->anchoredPosition.x, -195 + 1100, 1e-3);
}

TEST_F(MenuMotionTest, BreathingSwellsAndShrinksAroundTheRestScaleAndRestsWhenHidden) {
  eng::Node* button = Touchable(canvasNode, "Play");
  // A rest scale other than 1 shows that the amplitude is a share of it: 0.1 of 2 is 0.2, hence
  // the limits 1.8 and 2.2.
  button->SetLocalScale({2, 2, 1});
  auto* breathe = button->AddComponent<UIBreathe>();
  breathe->amplitude = 0.1f;
  breathe->period = 1.f;
  // Both start outside the expected range, so the first sample replaces them.
  float lo = 10, hi = 0;
  for (int i = 0; i < 20; ++i) {  // one whole breath
    Frames(1);
    lo = std::min(lo, button->LocalScale().x);
    hi = std::max(hi, button->LocalScale().x);
    EXPECT_FLOAT_EQ(button->LocalScale().x, button->LocalScale().y);
  }
  EXPECT_NEAR(hi, 2.2f, 1e-3);
  EXPECT_NEAR(lo, 1.8f, 1e-3);
  // Moves on into the next breath, so that switching off has a scale to put back. The rest scale
  // must return exactly.
  Frames(3);
  breathe->SetEnabled(false);
  EXPECT_EQ(button->LocalScale().x, 2.f);
}

TEST_F(MenuMotionTest, ShakeSwingsBothWaysThenSettlesExactlyEvenInAGrid) {
  eng::Node* grid = Element(canvasNode, "Grid", {0, 0}, {600, 200});
  grid->AddComponent<eng::GridLayout>()->cellSize = {100, 100};
  eng::Node* tile = Touchable(grid, "Tile");
  auto* shake = tile->AddComponent<UIShake>();
  auto* rt = tile->GetComponent<eng::RectTransform>();
  // The grid needs a frame to place the tile. Measured earlier, the rest position would not be the
  // one the shake returns to.
  Frames(1);
  const eng::RectF rest = rt->ScreenRect();
  shake->Play();
  float left = 0, right = 0;
  while (shake->IsShaking()) {
    Frames(1);
    const float dx = rt->ScreenRect().x - rest.x;
    left = std::min(left, dx);
    right = std::max(right, dx);
  }
  EXPECT_LT(left, -2.f) << "the grid's own placing every frame does not undo the shake";
  EXPECT_GT(right, 2.f);
  // Compared without tolerance: a small remainder left by each shake would add up over many plays.
  EXPECT_EQ(rt->ScreenRect().x, rest.x);

  shake->Play();
  Frames(2);
  tile->SetActive(false);  // hidden mid-shake
  EXPECT_FALSE(shake->IsShaking());
  // The shake is held in the nudge, apart from the position that the grid sets. Hiding the tile
  // must clear it, or the tile would come back off its place.
  EXPECT_EQ(rt->nudge, eng::Vec2{});
}

TEST_F(MenuMotionTest, SheepFramesGoToItsScreenPicture) {
  eng::Node* sheep = Touchable(canvasNode, "Sheep");
  sheep->SetActive(false);  // built as a layout is, then woken
  auto* image = sheep->GetComponent<eng::UiImage>();
  auto* anim = sheep->AddComponent<UISheepAnim>();
  auto* animator = sheep->AddComponent<eng::Animator>();
  animator->SetController(eng::AnimController::Load("Anim/Sheep"));
  anim->animator = animator;
  anim->animationState = 1;
  sheep->SetActive(true);
  // A set keeps each picture once, so its size tells how many different frames were shown and a
  // frozen picture would count as one.
  std::set<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    shown.insert(image->sprite);
  }
  EXPECT_EQ(animator->CurrentState(), "Walking");
  EXPECT_GE(shown.size(), 3u) << "the walk plays on the picture";
  for (const std::string& picture : shown) EXPECT_NE(picture.find("Sheep_Walk_"), std::string::npos) << picture;
}

TEST_F(MenuMotionTest, StarBurstFliesOutFadesAndIsGoneAndPlaysAgain) {
  eng::Node* at = Element(canvasNode, "Burst", {0, 0}, {0, 0});
  auto* burst = at->AddComponent<UIStarBurst>();
  burst->count = 8;
  burst->distance = 200;
  burst->duration = 1.f;
  Frames(1);
  EXPECT_EQ(at->ChildCount(), 0u) << "nothing is made before the first win";
  burst->Play();
  ASSERT_EQ(at->ChildCount(), 8u);
  // Distance of a star from the burst's centre, whichever way it flies.
  auto reachOf = [&](size_t i) {
    return at->Child(i)->GetComponent<eng::RectTransform>()->anchoredPosition.Length();
  };
  Frames(4);
  const float early = reachOf(0);
  const float alphaEarly = at->Child(0)->GetComponent<eng::UiImage>()->color.a;
  Frames(10);
  EXPECT_GT(reachOf(0), early);
  EXPECT_LT(at->Child(0)->GetComponent<eng::UiImage>()->color.a, alphaEarly);
  for (size_t i = 0; i < 8; ++i) EXPECT_LE(reachOf(i), 200.f + 1e-3f);
  // At 0.05 seconds a frame, the 4, 10 and 8 frames add up to 1.1 seconds, just past the duration
  // of 1.
  Frames(8);
  EXPECT_FALSE(burst->IsPlaying());
  // The stars are switched off and not destroyed, which is why the second play below still finds 8
  // children and not 16.
  for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(at->Child(i)->ActiveSelf());
  burst->Play();  // the next win reuses the same stars
  EXPECT_EQ(at->ChildCount(), 8u);
  EXPECT_TRUE(at->Child(3)->ActiveSelf());
}

}  // namespace
}  // namespace ui_test
