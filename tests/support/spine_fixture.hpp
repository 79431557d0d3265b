#pragma once
// An engine with physics and the game's types registered, a private preference store, and the
// main scene from data/scenes/Main.json when a test asks for it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorRegistration.hpp"
#include "actors/PlayerCtrl.hpp"
#include "app/Registration.hpp"
#include "core/CoreRegistration.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameCamera.hpp"
#include "game/GameCtrl.hpp"
#include "game/GameRegistration.hpp"
#include "game/IAdMediator.hpp"
#include "game/PlayLevel.hpp"
#include "ui/PlayUI.hpp"

namespace spinetest {

// Stands in for the ad mediator and counts the requests; it never grants a reward.
class CountingMediator : public eng::Component, public IAdMediator {
 public:
  int interLoads = 0, rewardLoads = 0, interShows = 0;
  void LoadInterAd() override { ++interLoads; }
  void LoadRewardVideo() override { ++rewardLoads; }
  void ShowInterAd() override { ++interShows; }
  void ShowRewardVideo(RewardVideoCallBack, bool) override {}
};

class SpineTest : public ::testing::Test {
 protected:
  static constexpr const char* kTestLevel = "levels/data/GameLevel/LT_Moves.json";

  void SetUp() override {
    auto& r = eng::TypeRegistry::Get();
    r.Clear();
    // The main scene uses every kind of component the game has.
    app::RegisterAllComponents(r);
    std::string pattern = (std::filesystem::temp_directory_path() / "sheepish-spine-XXXXXX").string();
    prefsDir_ = mkdtemp(pattern.data());
    ASSERT_TRUE(eng::Prefs::Open(prefsDir_));
    // An installed game whose player has accepted the consent dialog, which would cover the menu.
    eng::Prefs::SetInt("showPrivacy", 1);
    engine = std::make_unique<eng::Engine>();
    input = engine->AddSystem<eng::InputSystem>(false);
    world = engine->AddSystem<eng::PhysicsWorld>();
  }

  void TearDown() override {
    engine.reset();
    eng::TypeRegistry::Get().Clear();
    std::filesystem::remove_all(prefsDir_);
  }

  // The main scene on a 1334 x 750 screen with its menus laid out, and the play screen found.
  void LoadPlayScreens() {
    engine->AddSystem<eng::UiSystem>()->SetScreenSize({1334, 750});
    input->SetScreenSize({1334, 750});
    LoadMainScene();
    play = ctrl->playUI->GetComponent<PlayUI>();
    ASSERT_NE(play, nullptr);
  }

  // The main scene, started: every Awake and Start has run.
  void LoadMainScene() {
    auto j = eng::Resources::ReadJson("scenes/Main.json");
    ASSERT_TRUE(j);
    std::vector<std::string> errors;
    auto roots = eng::Templates::BuildScene(*j, "scenes/Main.json", &errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (auto& root : roots) engine->AddRoot(std::move(root));
    // The tests count ad requests with mediators of their own; the scene's stays out of the way.
    if (eng::Node* sdk = engine->Find("/SDKManagerV2")) sdk->SetActive(false);
    Frames(1);
    ctrl = GameCtrl::Instance();
    player = dynamic_cast<PlayerCtrl*>(ctrl->curPlayer.Get());
    ASSERT_NE(player, nullptr);
  }

  // The test level loaded and played, as the level selection would leave it.
  void LoadTestLevel() {
    ASSERT_TRUE(ctrl->LoadLevelFile(kTestLevel, [this] { ctrl->ChangeGameState(EGameState::Play); }));
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0 / 30);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }

  eng::Node* Find(const std::string& path) { return engine->Find(path); }
  eng::Rigidbody2D* Body() { return player->Rig(); }

  std::unique_ptr<eng::Engine> engine;
  eng::InputSystem* input = nullptr;
  eng::PhysicsWorld* world = nullptr;
  GameCtrl* ctrl = nullptr;
  PlayerCtrl* player = nullptr;
  PlayUI* play = nullptr;  // set by LoadPlayScreens

 private:
  std::string prefsDir_;
};

}  // namespace spinetest
