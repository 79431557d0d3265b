#pragma once
// Shared pieces for the engine core tests: an engine per test, a clean type registry and a
// component that writes every lifecycle call into one journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace coretest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<node>.<Call>" for each lifecycle call; `tag` tells two on one node apart.
// FixedUpdate is left out: how many steps a frame gets is tested on its own.
class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { Journal().push_back(node()->Name() + tag + "." + call); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::TypeRegistry::Get().Clear();
    Journal().clear();
    engine_ = std::make_unique<eng::Engine>();
  }
  void TearDown() override {
    engine_.reset();
    eng::TypeRegistry::Get().Clear();
  }
  // Journal lines containing `what` (".Update"), in order.
  static std::vector<std::string> Only(const std::string& what) {
    std::vector<std::string> out;
    for (auto& line : Journal())
      if (line.find(what) != std::string::npos) out.push_back(line);
    return out;
  }
  void Frames(int n, double dt = 1.0 / 30) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  eng::Engine& E() { return *engine_; }

  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace coretest
