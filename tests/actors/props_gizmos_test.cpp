/*
 * Checks that a debug marker adds nothing to the draw list while hidden and a red circle of its
 * size once shown.
 */
#include <cmath>

#include "actors/GizmosDebug.hpp"
#include "engine/scene/Node.hpp"
#include "support/events_fixture.hpp"

namespace {

class GizmosTest : public levelfix::LevelTest {
 protected:
  // The flag is shared by the whole class, so it is switched off for later tests.
  ~GizmosTest() override { GizmosDebug::SetShown(false); }
};

TEST_F(GizmosTest, DrawsACircleOfItsSizeOnlyWhileShown) {
  eng::Node* n = engine->CreateRoot("Marker");
  n->SetPosition({2, -1, 0});
  auto* g = n->AddComponent<GizmosDebug>();
  g->size = 0.5f;
  eng::DrawList list;
  g->Collect(list, {});
  EXPECT_EQ(list.Size(), 0u);

  GizmosDebug::SetShown(true);
  g->Collect(list, {});
  ASSERT_GT(list.Size(), 3u);
  for (auto& item : list.Items()) {
    const auto& line = std::get<eng::LineDraw>(item.shape);
    // The centre is (2, -1).
    EXPECT_NEAR(std::hypot(line.from.x - 2, line.from.y + 1), 0.5f, 1e-4);
    EXPECT_EQ(line.color, (eng::Rgba{255, 0, 0, 255}));  // red unless data says otherwise
  }
}

}  // namespace
