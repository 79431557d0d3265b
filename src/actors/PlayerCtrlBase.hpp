#pragma once
// Moves a character that walks and jumps: sets its body's velocity and gravity scale each
// physics step and lets the physics world do the rest. Steered by Move / Jump, from the play
// screen's buttons, the keyboard (PlayerCtrl) or level scripting (NPCCtrl).
#include <limits>
#include <vector>

#include "engine/data/Events.hpp"
#include "engine/data/Value.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "game/IPlayer.hpp"

namespace eng {
class Rigidbody2D;
}

class PlayerCtrlBase : public IPlayer {
 public:
  static constexpr float GROUND_CHECK_GAP = 0.5f;    // probe origin above the feet, m
  static constexpr float MAX_DROP_SPEED = 30.0f;     // bound of the vertical speed both ways, m/s
  static constexpr float kGroundCheckLength = 1.0f;  // m
  // After a jump the probe still reaches the ground for a moment; refills wait this long, s.
  static constexpr float kJumpRefillHold = 0.1f;

  bool canControl = true;            // gates Jump only
  float m_MoveSpeed = 8;             // m/s at full input
  float m_JumpSpeed = 18;            // m/s upwards
  int m_JumpCount = 1;               // jumps before touching ground again
  float m_GravityScaleU = 6;         // while rising from a jump
  float m_GravityScaleD = 12;        // otherwise
  // m between the two probes. Per object: the player's data fits it to its body's width, so a
  // sheep resting on a ledge by the edge of its body still finds ground there.
  float m_GroundCheckWidth = 0.35f;
  eng::VoidEvent m_OnJump;
  eng::BoolEvent m_Moving;
  eng::VoidEvent m_OnSuccess;
  eng::VoidEvent m_OnFailed;
  bool isDying = false;
  eng::Handle<eng::Rigidbody2D> m_Rig;
  std::vector<eng::RaycastHit2D> GroundCheckHits = std::vector<eng::RaycastHit2D>(2);
  float m_AimSpeed = 0;
  bool m_IsGrounded = true;
  int m_CurrentJumpCount = 0;
  float m_LastJumpTime = std::numeric_limits<float>::lowest();  // s of game time
  eng::LayerMask groundCheckLayer;

  // The game controller's current player as a controller; null when it has none.
  static PlayerCtrlBase* Current();

  bool CanControl() const { return canControl; }
  void SetCanControl(bool on) { canControl = on; }
  eng::Rigidbody2D* Rig();
  void SetRig(eng::Rigidbody2D* rb);
  bool IsGrounded() const override { return m_IsGrounded; }
  float AimSpeed() const { return m_AimSpeed; }
  void SetAimSpeed(float v) { m_AimSpeed = v; }
  float SpeedY();
  float MoveSpeed() const { return m_MoveSpeed; }
  void SetMoveSpeed(float v) { m_MoveSpeed = v; }
  int JumpCount() const { return m_JumpCount; }
  void SetJumpCount(int n) override { m_JumpCount = n; }
  void SetDying(bool dying) override { isDying = dying; }
  bool IsDying() const override { return isDying; }
  // Only the user-steered character carries a drag component.
  bool EnableDrag(bool) override { return false; }

  void Move(float speedR) override;
  void Jump();
  void ForceJump() override;
  void SwitchGravityScale(bool isU);
  void Success() override;
  void Failed() override;

  void Update() override;
  void FixedUpdate() override;

  // One probe's verdict from its hits: two hits are ground; one is ground unless it is the
  // character itself; none is not.
  static bool ProbeFindsGround(int hitCount, const std::vector<eng::RaycastHit2D>& hits,
                               const eng::Node* self);

  static void Bind(eng::TypeBuilder<PlayerCtrlBase>& b);

 protected:
  // One downward probe from `origin`.
  bool CheckGround(eng::Vec2 origin);
  // Raise m_OnJump, rise under light gravity at m_JumpSpeed, remember the time.
  void JumpNow();
};
