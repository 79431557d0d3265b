#pragma once
// A tiny level for the event component and prop tests: its own engine with a physics world,
// a registry holding the engine's and these components, and helpers to build from JSON, run
// frames and count log lines.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/ActorRegistration.hpp"
#include "actors/PropRegistration.hpp"
#include "core/SoundManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "game/GameRegistration.hpp"
#include "scripting/EventRegistration.hpp"
#include "scripting/ScriptingRegistration.hpp"

namespace levelfix {

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    auto& r = eng::TypeRegistry::Get();
    r.Clear();
    eng::RegisterPhysicsComponents(r);
    eng::RegisterRenderComponents(r);
    RegisterSoundComponents(r);
    RegisterScriptingComponents(r);
    RegisterActorComponents(r);
    RegisterGameComponents(r);
    RegisterEventComponents(r);
    RegisterPropComponents(r);
    engine = std::make_unique<eng::Engine>();
    world = engine->AddSystem<eng::PhysicsWorld>();
    eng::Log::ClearRecent();
  }
  ~LevelTest() override {
    engine.reset();
    eng::TypeRegistry::Get().Clear();
  }

  // Builds {"version": 1, "root": root} into the scene; fails the test on any load error.
  eng::Node* Level(const nlohmann::json& root) {
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson({{"version", 1}, {"root", root}}, "level.json", &errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    if (!tree) return nullptr;
    return engine->AddRoot(std::move(tree));
  }
  template <typename T>
  T* Comp(eng::Node* root, const std::string& path) {
    eng::Node* n = path.empty() ? root : root->Find(path);
    return n ? n->GetComponent<T>() : nullptr;
  }

  static constexpr double kFrame = 1.0 / 30;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  // Runs whole frames until `seconds` of game time have passed since the call.
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // Sound effect channels that were last given "Sound/<name>" (there is no sound card in
  // tests, so a channel keeps its clip and is handed out again).
  static int SoundCount(const std::string& name) {
    SoundManager* sm = SoundManager::Instance();
    int n = 0;
    for (auto& ch : sm->audioChannels) n += ch && ch->ClipName() == "Sound/" + name;
    return n;
  }

  static int LogCount(const std::string& text) {
    int n = 0;
    for (auto& line : eng::Log::Recent()) n += line.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
  eng::PhysicsWorld* world = nullptr;
};

}  // namespace levelfix
