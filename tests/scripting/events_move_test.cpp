#include <nlohmann/json.hpp>

#include "engine/scene/Node.hpp"
#include "scripting/EventMoveToPosition.hpp"
#include "scripting/EventMoveToTarget.hpp"
#include "support/events_fixture.hpp"

using nlohmann::json;

namespace {

class MoverTest : public levelfix::LevelTest {};

// 6 m at 3 m/s: two seconds per run; with a loop it snaps back and runs again.
struct MoverCase {
  const char* name;
  bool loop;
  float xAt1_9;  // x shortly before the first arrival
  float xAt2_1;  // x shortly after it
  float xAt4_1;
};
// Failure lines name the case, not its bytes.
void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class MoveToPositionDuration : public MoverTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(MoveToPositionDuration, TakesDistanceOverSpeedAndLoops) {
  const MoverCase& c = GetParam();
  eng::Node* root =
      Level({{"name", "L"},
             {"children",
              {{{"name", "Cloud"},
                {"position", {-2, 1}},
                {"components",
                 {{{"type", "EventMoveToPosition"}, {"targetPos", {4, 1, 0}}, {"loop", c.loop}}}}}}}});
  eng::Node* cloud = root->Find("Cloud");
  Frames(1);
  EXPECT_FLOAT_EQ(cloud->Position().x, -2);  // nothing moves until Move
  Comp<EventMoveToPosition>(root, "Cloud")->Move();
  RunFor(1.9);
  EXPECT_NEAR(cloud->Position().x, c.xAt1_9, 0.05);
  EXPECT_LT(cloud->Position().x, 4);
  RunFor(0.2);
  EXPECT_NEAR(cloud->Position().x, c.xAt2_1, 0.3);
  RunFor(2.0);
  EXPECT_NEAR(cloud->Position().x, c.xAt4_1, 0.3);
  EXPECT_FLOAT_EQ(cloud->Position().y, 1);
  EXPECT_FLOAT_EQ(Comp<EventMoveToPosition>(root, "Cloud")->startPos.x, -2);
}

// Out-quad: 1 - (1 - 0.95)^2 of the way at 1.9 s; a looping run is 0.1 s into its next pass.
INSTANTIATE_TEST_SUITE_P(Movers, MoveToPositionDuration,
                         ::testing::Values(MoverCase{"Once", false, -2 + 6 * (1 - 0.05f * 0.05f), 4, 4},
                                           MoverCase{"Looping", true, -2 + 6 * (1 - 0.05f * 0.05f),
                                                     -2 + 6 * (1 - 0.95f * 0.95f),
                                                     -2 + 6 * (1 - 0.95f * 0.95f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, MoveOnStartBeginsWithoutACall) {
  eng::Node* root = Level(
      {{"name", "L"},
       {"components", {{{"type", "EventMoveToPosition"}, {"targetPos", {0, 3, 0}}, {"moveOnStart", true}}}}});
  RunFor(1.1);
  EXPECT_NEAR(root->Position().y, 3, 1e-4);
}

TEST_F(MoverTest, MoveToTargetIsLinearReadsTheTargetOnceAndRaisesOnEveryArrival) {
  eng::Node* root = Level(
      {{"name", "L"},
       {"children",
        {{{"name", "Goal"}, {"position", {6, 0}}},
         {{"name", "Flag"}, {"active", false}},
         {{"name", "Bird"},
          {"components",
           {{{"type", "EventMoveToTarget"},
             {"targetTsf", "Goal"},
             {"loop", true},
             {"moveEndEvent",
              {{{"target", "Flag"}, {"component", "Node"}, {"op", "SetActive"}, {"arg", true}}}}}}}}}}});
  eng::Node* bird = root->Find("Bird");
  eng::Node* goal = root->Find("Goal");
  auto* mover = Comp<EventMoveToTarget>(root, "Bird");
  int arrivals = 0;
  mover->moveEndEvent.AddListener([&] { ++arrivals; });
  Frames(1);
  mover->Move();
  RunFor(1.0);
  EXPECT_NEAR(bird->Position().x, 3, 0.06);  // linear: half way at half time
  goal->SetPosition({-10, 0, 0});            // the running move keeps its destination
  RunFor(1.05);
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(root->Find("Flag")->ActiveSelf());
  // The replay starts again at x 0 and reads the target anew: 10 m to -10 take 3.33 s.
  RunFor(3.2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(bird->Position().x, -9);
  RunFor(0.2);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(MoverTest, NonPositiveSpeedRefusesTheMove) {
  eng::Node* root =
      Level({{"name", "L"},
             {"components", {{{"type", "EventMoveToPosition"}, {"targetPos", {5, 0, 0}}, {"speed", 0}}}}});
  Frames(1);
  Comp<EventMoveToPosition>(root, "")->Move();
  RunFor(1);
  EXPECT_FLOAT_EQ(root->Position().x, 0);
  EXPECT_EQ(LogCount("speed must be positive"), 1);
}

}  // namespace
