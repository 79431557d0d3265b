// A level's solution played twice, each time on a fresh engine in this one process, moves every
// body the same way: the same position and rotation, bit for bit, on every frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Prefs.hpp"

namespace fs = std::filesystem;

namespace {

struct BodyState {
  std::string path;
  float x, y, rotation;  // world metres and degrees

  bool operator==(const BodyState& o) const {
    // Bit for bit: a replay is exact or it is not.
    return path == o.path && std::memcmp(&x, &o.x, sizeof x) == 0 && std::memcmp(&y, &o.y, sizeof y) == 0 &&
           std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0;
  }
};
using Frame = std::vector<BodyState>;

std::string Show(const BodyState& b) {
  char text[160];
  std::snprintf(text, sizeof text, "%s at (%.9g, %.9g) rotated %.9g", b.path.c_str(), b.x, b.y, b.rotation);
  return text;
}

void Record(eng::Engine& engine, Frame& frame) {
  std::vector<eng::Rigidbody2D*> bodies;
  for (eng::Node* root : {engine.SceneRoot(), engine.PersistentRoot()}) root->GetComponentsInChildren(bodies);
  for (auto* body : bodies) {
    const eng::Node* n = body->node();
    frame.push_back({n->Path(), n->Position().x, n->Position().y, n->Rotation()});
  }
}

struct Replay {
  const char* level;
  std::vector<std::string> movers;  // bodies the solution must move, or the trace proves nothing
};

void PrintTo(const Replay& r, std::ostream* os) {
  *os << r.level;
}

class DeterminismTest : public ::testing::TestWithParam<Replay> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sheepish-replay-XXXXXX").string();
    prefsDir_ = mkdtemp(pattern.data());
    eng::Prefs::Open(prefsDir_);
    eng::TypeRegistry::Get().Clear();
    app::RegisterAllComponents(eng::TypeRegistry::Get());
  }
  void TearDown() override {
    eng::TypeRegistry::Get().Clear();
    eng::Platform::Reset();
    fs::remove_all(prefsDir_);
  }

  // Plays the script headless on a fresh engine; one entry per frame.
  std::vector<Frame> Play(const std::string& script) {
    std::vector<Frame> trace;
    eng::Engine engine;
    app::AddEngineSystems(engine, {});
    app::ScriptHarness harness(engine);
    harness.SetAfterFrame([&](int) { Record(engine, trace.emplace_back()); });
    EXPECT_EQ(harness.RunFile(script), 0) << script << " no longer wins its level";
    engine.DestroyImmediate(engine.SceneRoot());
    return trace;
  }

 private:
  std::string prefsDir_;
};

TEST_P(DeterminismTest, SolutionReplaysExactly) {
  const std::string script = std::string("levels/") + GetParam().level + ".script";
  const std::vector<Frame> first = Play(script);
  const std::vector<Frame> second = Play(script);
  ASSERT_EQ(first.size(), second.size());

  std::map<std::string, BodyState> last;
  std::set<std::string> moved;
  for (const Frame& frame : first)
    for (const BodyState& body : frame) {
      auto [it, added] = last.emplace(body.path, body);
      if (!added && !(it->second == body)) moved.insert(body.path);
      it->second = body;
    }
  for (const std::string& path : GetParam().movers) EXPECT_TRUE(moved.count(path)) << path << " never moved";

  for (size_t f = 0; f < first.size(); ++f) {
    ASSERT_EQ(first[f].size(), second[f].size()) << "frame " << f + 1 << ": a different number of bodies";
    for (size_t b = 0; b < first[f].size(); ++b)
      ASSERT_EQ(first[f][b], second[f][b])
          << "frame " << f + 1 << ": " << Show(first[f][b]) << ", then " << Show(second[f][b]);
  }
}

// A box pushed, sliding and climbed on; a sheep carried by a touch and dropped; a crate drawn out
// of the ground by a dragged screen button.
INSTANTIATE_TEST_SUITE_P(Levels, DeterminismTest,
                         ::testing::Values(Replay{"LA_PushBox", {"/Player", "/GameCtrl/LA_PushBox/Box"}},
                                           Replay{"LA_DragPlayer", {"/Player"}},
                                           Replay{"LA_DragJump", {"/Player", "/GameCtrl/LA_DragJump/JumpBox"}}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
