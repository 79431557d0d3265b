#include "actors/CharacterAnim.hpp"

#include "actors/PlayerCtrlBase.hpp"
#include "engine/data/Template.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

namespace {
constexpr float kDeathEffectLife = 2.f;  // s of game time
}

CharacterMotion ReadMotion(PlayerCtrlBase& ctrl) {
  GameCtrl* game = GameCtrl::Instance();
  return {ctrl.isDying, game && game->GameState() == EGameState::Play, ctrl.IsGrounded(), ctrl.AimSpeed(),
          ctrl.SpeedY()};
}

void LeaveDeathEffect(const std::string& path, const eng::Node& where) {
  if (path.empty()) return;
  std::unique_ptr<eng::Node> tree = eng::Templates::Build(path);
  if (!tree) {
    eng::Log::ErrorS("death effect '", path, "' for '", where.Path(), "' did not build");
    return;
  }
  // Placed before it joins the scene, so its components wake where they will be.
  tree->SetPosition(where.Position());
  tree->SetLocalRotation(0);
  eng::Engine& engine = eng::Engine::Get();
  eng::Node* effect = engine.AddRoot(std::move(tree));
  eng::Handle<eng::Node> copy(effect);
  engine.Timers().After(effect, kDeathEffectLife, [copy] {
    if (copy) copy->Destroy();
  });
}
