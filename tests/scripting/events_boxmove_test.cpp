/*
 * Bumps a box twice through EventBoxMove and checks its height, the completion event and the busy
 * flag after each leg. The event is watched both by a listener added in code and by an action from
 * the level data that switches a node on. The checks depend on the exact frame count, so the steps
 * cannot be reordered or stretched.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/Node.hpp"
#include "scripting/EventBoxMove.hpp"
#include "support/events_fixture.hpp"

using nlohmann::json;

namespace {

// One bump is 3 frames out (0.1 s at 30 fps) and 3 back; the script below bumps twice, with a
// refused Move one frame into the first bump.
struct BumpCase {
  const char* name;
  json fields;
  float yOut1, yBack1, yOut2, yBack2;
  int raisedAfter1, raisedAfter2;
  bool movingAtEnd;
};
// Failure lines name the case, not its bytes.
void PrintTo(const BumpCase& c, std::ostream* os) { *os << c.name; }

class BoxBump : public levelfix::LevelTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(BoxBump, BumpsRaisesAndReturnsAsConfigured) {
  const BumpCase& c = GetParam();
  json comp = c.fields;
  comp["type"] = "EventBoxMove";
  comp["moveToOnComplete"] =
      json::array({{{"target", "Counter"}, {"component", "Node"}, {"op", "SetActive"}, {"arg", true}}});
  eng::Node* root = Level({{"name", "L"},
                           {"children",
                            {{{"name", "Box"}, {"position", {0, 1}}, {"components", {comp}}},
                             {{"name", "Counter"}, {"active", false}}}}});
  eng::Node* box = root->Find("Box");
  auto* bump = Comp<EventBoxMove>(root, "Box");
  int raised = 0;
  bump->moveToOnComplete.AddListener([&] { ++raised; });
  Frames(1);

  bump->Move();
  Frames(1);
  bump->Move();  // refused: a bump is under way
  Frames(2);
  // The box rests at y 1 and the case's heights are offsets from it. The event is already due
  // here, at the far end of the bump and before the way back.
  EXPECT_NEAR(box->Position().y, 1 + c.yOut1, 1e-4);
  EXPECT_EQ(raised, c.raisedAfter1);
  EXPECT_EQ(root->Find("Counter")->ActiveSelf(), c.raisedAfter1 > 0);
  Frames(3);
  EXPECT_NEAR(box->Position().y, 1 + c.yBack1, 1e-4);

  bump->Move();
  Frames(3);
  EXPECT_NEAR(box->Position().y, 1 + c.yOut2, 1e-4);
  Frames(3);
  EXPECT_NEAR(box->Position().y, 1 + c.yBack2, 1e-4);
  EXPECT_EQ(raised, c.raisedAfter2);
  EXPECT_EQ(bump->curEventCount, c.raisedAfter2);
  EXPECT_EQ(bump->isMoveing, c.movingAtEnd);
}

// EventCountOne caps the event, not the motion: the second bump still runs. NoMoveBack stays busy
// at the far end, so its second Move is refused and the event count stays 1. LEFT neither moves
// nor completes, which leaves it busy for good.
INSTANTIATE_TEST_SUITE_P(
    Events, BoxBump,
    ::testing::Values(BumpCase{"Defaults", json::object(), 0.2f, 0, 0.2f, 0, 1, 2, false},
                      BumpCase{"EventCountOne", {{"eventCount", 1}}, 0.2f, 0, 0.2f, 0, 1, 1, false},
                      BumpCase{"NoMoveBack", {{"moveBack", false}}, 0.2f, 0.2f, 0.2f, 0.2f, 1, 1, true},
                      BumpCase{"Bottom", {{"moveDirection", "BOTTOM"}}, -0.2f, 0, -0.2f, 0, 1, 2, false},
                      BumpCase{
                          "OtherDirectionNeverMoves", {{"moveDirection", "LEFT"}}, 0, 0, 0, 0, 0, 0, true},
                      BumpCase{"Farther", {{"moveDis", 0.5}}, 0.5f, 0, 0.5f, 0, 1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
