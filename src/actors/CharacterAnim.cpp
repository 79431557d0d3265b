#include "actors/CharacterAnim.hpp"

#include "actors/PlayerCtrlBase.hpp"
#include "core/UConst.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

namespace {
constexpr float kDeathEffectLife = 2.f;  // s of game time

// The controller's motion this frame; the game state comes from the game controller.
CharacterMotion ReadMotion(PlayerCtrlBase& ctrl) {
  GameCtrl* game = GameCtrl::Instance();
  return {ctrl.isDying, game && game->GameState() == EGameState::Play, ctrl.IsGrounded(), ctrl.AimSpeed(),
          ctrl.SpeedY()};
}

// A copy of the template `path` at `where`'s world position with no rotation, destroyed 2 s
// later. Nothing for an empty path; a template that does not build is logged.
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
}  // namespace

eng::Animator* CharacterAnim::Ani() {
  if (!m_Ani) m_Ani = node()->GetComponent<eng::Animator>();
  return m_Ani.Get();
}

void CharacterAnim::Update() {
  PlayerCtrlBase* ctrl = Controller();
  eng::Animator* ani = Ani();
  if (!ctrl || !ani) {
    if (!reported_)
      eng::Log::ErrorS(TypeName(), " on '", node()->Path(), "': no ", ctrl ? "Animator" : "controller");
    reported_ = true;
    return;
  }
  const CharacterMotion motion = ReadMotion(*ctrl);
  const int state = CharacterAnimState(motion, groundMoveState_);
  OnState(motion, state);
  ani->SetInteger(UConst::AniKey_PlayerState, state);
}

void CharacterAnim::OnState(const CharacterMotion&, int) {}

void CharacterAnim::Kill() {
  PlayerCtrlBase* ctrl = Controller();
  LeaveDeathEffect(deathEffect, ctrl ? *ctrl->node() : *node());
}

void CharacterAnim::Bind(eng::TypeBuilder<CharacterAnim>& b) {
  // The animator and controller references are looked up on first use unless data names them.
  b.Field("deathEffect", &CharacterAnim::deathEffect, eng::TemplatePath)
      .Field("m_Ani", &CharacterAnim::m_Ani)
      .Op("Kill", &CharacterAnim::Kill);
}
