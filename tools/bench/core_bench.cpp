/*
 * Times three engine costs with Google Benchmark: a frame over idle components, building and
 * attaching a node tree from JSON, and raising an event that calls ten targets. Each benchmark
 * refills the shared type registry and makes its own engine before its timed loop. The JSON names
 * components, fields and operations by string, so registration must come before BuildFromJson. The
 * built tree is then handed to the engine through AddRoot.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/data/Events.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"

namespace {

class Idle : public eng::Component {};

class Target : public eng::Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

class Source : public eng::Component {
 public:
  eng::VoidEvent m_voidEvent;
};

// The registry is shared by the whole process, so it is cleared first and each run starts from the
// same three types. The strings must match those used in the JSON below.
void RegisterBenchTypes() {
  auto& r = eng::TypeRegistry::Get();
  r.Clear();
  r.Register<Idle>("Idle");
  r.Register<Target>("Target").Op("Hit", &Target::Hit);
  r.Register<Source>("Source").Field("m_voidEvent", &Source::m_voidEvent);
}

// The frame loop's own cost: 1,000 started components whose lifecycle calls do nothing.
void BM_FrameIdleComponents(benchmark::State& state) {
  RegisterBenchTypes();
  eng::Engine engine;
  for (int n = 0; n < 100; ++n) {
    eng::Node* node = engine.CreateRoot("N" + std::to_string(n));
    for (int c = 0; c < 10; ++c) node->AddComponent<Idle>();
  }
  // One untimed frame first, so that starting the components is not counted in the loop.
  engine.Frame(0);
  for (auto _ : state) engine.Frame(1.0 / 30);
  state.counters["components"] = static_cast<double>(engine.ComponentCount());
}
BENCHMARK(BM_FrameIdleComponents)->Unit(benchmark::kMicrosecond);

// 20 groups of 9 children under one root (200 nodes), one component each.
nlohmann::json TemplateOf200() {
  nlohmann::json groups = nlohmann::json::array();
  for (int g = 0; g < 19; ++g) {
    nlohmann::json kids = nlohmann::json::array();
    for (int k = 0; k < 9; ++k)
      kids.push_back({{"name", "K" + std::to_string(k)}, {"position", {k, g}}, {"components", {{{"type", "Idle"}}}}});
    groups.push_back({{"name", "G" + std::to_string(g)}, {"components", {{{"type", "Idle"}}}}, {"children", kids}});
  }
  nlohmann::json root = {{"name", "Level"}, {"components", {{{"type", "Idle"}}}}, {"children", groups}};
  return {{"version", 1}, {"root", root}};
}

// Build plus attach (Awake and OnEnable for every component); the file parse is cached in play.
void BM_Instantiate200Nodes(benchmark::State& state) {
  RegisterBenchTypes();
  eng::Engine engine;
  nlohmann::json file = TemplateOf200();
  for (auto _ : state) {
    auto tree = eng::Templates::BuildFromJson(file, "bench.json");
    eng::Node* root = engine.AddRoot(std::move(tree));
    // Removing the tree, with the frame after it, stays outside the timing, and trees don't pile
    // up from one iteration to the next.
    state.PauseTiming();
    root->Destroy();
    engine.Frame(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate200Nodes)->Unit(benchmark::kMicrosecond);

// One raise of a list with ten data calls, as a switch in a level makes.
void BM_ListenerRaise10Calls(benchmark::State& state) {
  RegisterBenchTypes();
  eng::Engine engine;
  nlohmann::json calls = nlohmann::json::array();
  nlohmann::json kids = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) {
    kids.push_back({{"name", "T" + std::to_string(i)}, {"components", {{{"type", "Target"}}}}});
    // A call finds its target by node name, so T0 to T9 here must match the names given to the
    // children above.
    calls.push_back({{"target", "T" + std::to_string(i)}, {"component", "Target"}, {"op", "Hit"}});
  }
  nlohmann::json file = {{"version", 1},
                         {"root", {{"name", "S"}, {"components", {{{"type", "Source"}, {"m_voidEvent", calls}}}}, {"children", kids}}}};
  eng::Node* root = engine.AddRoot(eng::Templates::BuildFromJson(file, "bench.json"));
  auto* source = root->GetComponent<Source>();
  for (auto _ : state) source->m_voidEvent.Invoke();
  // Reads a result of the calls, so the compiler can't treat the counting as unused work.
  benchmark::DoNotOptimize(root->Child(0)->GetComponent<Target>()->hits);
}
BENCHMARK(BM_ListenerRaise10Calls);

}  // namespace
