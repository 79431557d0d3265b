// The way a box that follows a screen element moves: only through open air, stopping at and
// sliding along what is solid, passing through zones and the side borders.
#include <gtest/gtest.h>

#include "actors/UiBoxFollow.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/scene/Layers.hpp"
#include "support/spine_fixture.hpp"

namespace {

class UiBoxFollowTest : public spinetest::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    // A floor with its top at y = 0 and a wall from x = 3 to 4 standing on it.
    Solid("Floor", {0, -1}, {40, 2}, "Ground");
    Solid("Wall", {3.5, 2}, {1, 4}, "Ground");
    Solid("Sheep", {-4, 0.5}, {1.2, 1}, "Player");
    auto* zone = Solid("Zone", {-1, 3}, {2, 2}, "Trigger");
    zone->GetComponent<eng::BoxCollider2D>()->SetTrigger(true);
    Solid("Border", {1, 3}, {0.5, 6}, "Border");
    box = engine->CreateRoot("Box");
    box->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    Frames(1);
  }
  eng::Node* Solid(const char* name, eng::Vec2 at, eng::Vec2 size, const char* layer) {
    eng::Node* n = engine->CreateRoot(name);
    n->SetLayer(eng::Layers::FromName(layer));
    n->SetPosition({at, 0});
    n->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return n;
  }
  eng::Node* box = nullptr;
};

struct ReachCase {
  const char* what;
  eng::Vec2 from, to, expected;
};
const ReachCase kCases[] = {
    {"open air", {-2, 2}, {2, 5}, {2, 5}},
    {"through a zone and a side border", {-3, 3}, {2.2, 3}, {2.2, 3}},
    {"into the wall: stops at its face", {0, 2}, {6, 2}, {2.5, 2}},
    {"down into the floor: rests on it", {-1, 3}, {-1, -3}, {-1, 0.5}},
    {"slantwise into the floor: slides along it", {-1, 3}, {1.5, -3}, {1.5, 0.5}},
    {"down onto the sheep: stops on its back", {-4, 4}, {-4, 0}, {-4, 1.5}},
};

TEST_F(UiBoxFollowTest, ABoxMovesOnlyThroughOpenAir) {
  const eng::Vec2 half{0.5, 0.5};
  for (const ReachCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const eng::Vec2 at = UiBoxFollow::Reach(c.from, c.to, half, box);
    EXPECT_NEAR(at.x, c.expected.x, UiBoxFollow::kStep + UiBoxFollow::kInset);
    EXPECT_NEAR(at.y, c.expected.y, UiBoxFollow::kStep + UiBoxFollow::kInset);
    EXPECT_TRUE(UiBoxFollow::IsFree(at, half, box));
  }
  // Its own shape is no obstacle; a box's place inside the wall is taken.
  box->SetPosition({-2, 2, 0});
  Frames(1);
  EXPECT_TRUE(UiBoxFollow::IsFree({-2, 2}, half, box));
  EXPECT_FALSE(UiBoxFollow::IsFree({3.5, 2}, half, box));
}

}  // namespace
