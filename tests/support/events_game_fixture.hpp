#pragma once
// The level fixture plus the pieces of the main scene that level scripting reaches: the game
// controller (on an inactive node, so its own start does not run), the game camera over a
// 1334 x 750 screen and the player sheep with a body.
#include "actors/PlayerCtrl.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "game/GameCamera.hpp"
#include "game/GameCtrl.hpp"
#include "support/events_fixture.hpp"

namespace levelfix {

class GameLevelTest : public LevelTest {
 protected:
  GameLevelTest() {
    eng::Node* holder = engine->CreateRoot("Main");
    holder->SetActive(false);
    gc = holder->AddComponent<GameCtrl>();
    GameCtrl::SetInstance(gc);
    gc->gameState = EGameState::Play;

    eng::Node* camNode = engine->CreateRoot("Camera");
    auto* camera = camNode->AddComponent<eng::Camera>();
    eng::Node* camHolder = engine->CreateRoot("GameCamera");
    camHolder->SetActive(false);
    gcam = camHolder->AddComponent<GameCamera>();
    GameCamera::SetInstance(gcam);
    gcam->curCamera = camera;
    gcam->SetCameraSize({1334, 750});

    sheep = engine->CreateRoot("Sheep");
    sheep->AddComponent<eng::Rigidbody2D>();
    sheep->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    player = sheep->AddComponent<PlayerCtrl>();
    gc->curPlayer = player;
  }

  GameCtrl* gc = nullptr;
  GameCamera* gcam = nullptr;
  eng::Node* sheep = nullptr;
  PlayerCtrl* player = nullptr;
};

}  // namespace levelfix
