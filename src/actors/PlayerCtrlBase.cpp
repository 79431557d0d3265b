/*
 * Drives a rigid body from an aim speed and jump calls. Move only stores the wanted horizontal
 * speed; FixedUpdate writes it to the body, probes the ground, refills the jumps and changes
 * gravity at the top of a rise. Jump therefore relies on the grounded flag left by the last
 * physics step. Update reports movement to listeners.
 */
#include "actors/PlayerCtrlBase.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"

namespace {
// A missing game controller counts as not in play, so Move gives no speed then.
bool InPlay() {
  GameCtrl* gc = GameCtrl::Instance();
  return gc && gc->gameState == EGameState::Play;
}
float Now() {
  return static_cast<float>(eng::Time::Now());
}
}  // namespace

PlayerCtrlBase* PlayerCtrlBase::Current() {
  GameCtrl* gc = GameCtrl::Instance();
  // The cast gives null for a player of another type, so callers need just one null check.
  return gc ? dynamic_cast<PlayerCtrlBase*>(gc->curPlayer.Get()) : nullptr;
}

eng::Rigidbody2D* PlayerCtrlBase::Rig() {
  if (!m_Rig) m_Rig = node()->GetComponent<eng::Rigidbody2D>();
  return m_Rig.Get();
}

void PlayerCtrlBase::SetRig(eng::Rigidbody2D* rb) {
  m_Rig = rb;
}

float PlayerCtrlBase::SpeedY() {
  eng::Rigidbody2D* rb = Rig();
  return rb ? rb->Velocity().y : 0.f;
}

void PlayerCtrlBase::Move(float speedR) {
  if (isDying || !InPlay()) {
    // Clearing the aim, not just returning, lets the next physics step stop a walk already under
    // way.
    m_AimSpeed = 0;
    return;
  }
  // At the default 8 m/s an input of 0.5 aims at 4 m/s, and -3 is clamped to -1 and aims at -8.
  m_AimSpeed = eng::Clamp(speedR, -1.f, 1.f) * m_MoveSpeed;
  // Zero input keeps the last facing. The whole local scale is overwritten, so a different size
  // set on this node would be lost.
  if (speedR != 0) node()->SetLocalScale(speedR > 0 ? eng::Vec3{1, 1, 1} : eng::Vec3{-1, 1, 1});
}

void PlayerCtrlBase::FixedUpdate() {
  eng::Rigidbody2D* rb = Rig();
  if (!rb) return;
  // The horizontal speed is replaced on each step, so a sideways push from another body does not
  // last; the vertical one is kept, within its bounds.
  rb->SetVelocity({m_AimSpeed, eng::Clamp(rb->Velocity().y, -MAX_DROP_SPEED, MAX_DROP_SPEED)});

  const eng::Vec3 p = node()->Position();
  const float half = m_GroundCheckWidth * 0.5f;
  // One side on the ground is enough. A probe starts 0.5 m above the node's position and is 1 m
  // long, so it reaches 0.5 m below it.
  m_IsGrounded =
      CheckGround({p.x - half, p.y + GROUND_CHECK_GAP}) || CheckGround({p.x + half, p.y + GROUND_CHECK_GAP});

  // A jump at 5.0 s cannot be refilled until after 5.1 s; refilled sooner, the count would be back
  // at 0 during take-off and allow an extra jump.
  if (m_IsGrounded && Now() > m_LastJumpTime + kJumpRefillHold) m_CurrentJumpCount = 0;
  // The top of the rise: from here the falling gravity applies, whether or not the jump button is
  // still held.
  if (rb->GravityScale() == m_GravityScaleU && rb->Velocity().y <= 0) rb->SetGravityScale(m_GravityScaleD);
}

bool PlayerCtrlBase::ProbeFindsGround(int hitCount, const std::vector<eng::RaycastHit2D>& hits,
                                      const eng::Node* self) {
  if (hitCount >= 2) return true;
  if (hitCount == 1) return hits[0].node.Get() != self;
  return false;
}

bool PlayerCtrlBase::CheckGround(eng::Vec2 origin) {
  eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
  if (!world) return false;
  const int n =
      world->RaycastNonAlloc(origin, {0, -1}, kGroundCheckLength, groundCheckLayer, GroundCheckHits);
  // Both probes share the hit buffer, so the verdict is taken before the next ray reuses it.
  return ProbeFindsGround(n, GroundCheckHits, node());
}

void PlayerCtrlBase::Update() {
  // Sent every frame, not only on a change. The vertical test makes it false while the body is
  // clearly rising or falling.
  m_Moving.Invoke(std::fabs(SpeedY()) < 0.1f && std::fabs(m_AimSpeed) > 0.1f);
}

void PlayerCtrlBase::Jump() {
  if (!canControl) return;
  // Walking off a ledge leaves the count at 0, so no jump can start in the air. With m_JumpCount
  // at 2, a jump from the ground makes it 1 and a second one in the air passes both tests.
  if (!m_IsGrounded && m_CurrentJumpCount == 0) return;
  if (m_CurrentJumpCount >= m_JumpCount) return;
  ++m_CurrentJumpCount;
  JumpNow();
  PlaySound("Jump");
}

void PlayerCtrlBase::ForceJump() {
  // Skips the control, ground and count tests, so a dying character can still hop; the jump count
  // stays as it was and no jump sound plays.
  JumpNow();
}

void PlayerCtrlBase::JumpNow() {
  m_OnJump.Invoke();
  SwitchGravityScale(true);
  // Vertical speed is replaced, not added to, so a jump in mid-fall starts as fast as one from the
  // ground.
  if (eng::Rigidbody2D* rb = Rig()) rb->SetVelocity({rb->Velocity().x, m_JumpSpeed});
  eng::Log::InfoS("jumpSpeed", m_JumpSpeed);
  // Starts the hold that FixedUpdate waits out before refilling the jumps.
  m_LastJumpTime = Now();
}

void PlayerCtrlBase::SwitchGravityScale(bool isU) {
  if (eng::Rigidbody2D* rb = Rig()) rb->SetGravityScale(isU ? m_GravityScaleU : m_GravityScaleD);
}

void PlayerCtrlBase::Success() {
  m_OnSuccess.Invoke();
  PlaySound("Success");
}

void PlayerCtrlBase::Failed() {
  PlaySound("Failed");
  m_OnFailed.Invoke();
}

void PlayerCtrlBase::Bind(eng::TypeBuilder<PlayerCtrlBase>& b) {
  // The jump count, dying flag and aim are written by code; checks can read them.
  b.Field("canControl", &PlayerCtrlBase::canControl)
      .Field("m_MoveSpeed", &PlayerCtrlBase::m_MoveSpeed)
      .Field("m_JumpSpeed", &PlayerCtrlBase::m_JumpSpeed)
      .Field("m_GravityScaleU", &PlayerCtrlBase::m_GravityScaleU)
      .Field("m_GravityScaleD", &PlayerCtrlBase::m_GravityScaleD)
      .Field("m_GroundCheckWidth", &PlayerCtrlBase::m_GroundCheckWidth)
      .Field("groundCheckLayer", &PlayerCtrlBase::groundCheckLayer)
      .Field("m_OnJump", &PlayerCtrlBase::m_OnJump)
      .Field("m_Moving", &PlayerCtrlBase::m_Moving)
      .Field("m_OnSuccess", &PlayerCtrlBase::m_OnSuccess)
      .Field("m_OnFailed", &PlayerCtrlBase::m_OnFailed)
      .Property("m_JumpCount", &PlayerCtrlBase::m_JumpCount)
      .Property("isDying", &PlayerCtrlBase::isDying)
      .Property("m_AimSpeed", &PlayerCtrlBase::m_AimSpeed)
      .Property("m_IsGrounded", &PlayerCtrlBase::m_IsGrounded)
      .Property("m_CurrentJumpCount", &PlayerCtrlBase::m_CurrentJumpCount)
      .Op("Move", &PlayerCtrlBase::Move)
      .Op("Jump", &PlayerCtrlBase::Jump)
      .Op("ForceJump", &PlayerCtrlBase::ForceJump)
      .Op("SwitchGravityScale", &PlayerCtrlBase::SwitchGravityScale)
      .Op("SetCanControl", &PlayerCtrlBase::SetCanControl)
      .Op("Success", &PlayerCtrlBase::Success)
      .Op("Failed", &PlayerCtrlBase::Failed);
}
