/*
 * Switches a door between locked, unlocked and open by toggling the bc2d collider and a few
 * sprites. Start sets both from doorState, OpenLock enables the collider, and DoorOpen disables it
 * and raises the event after a delay. If the player overlaps the collider when DoorOpen runs, the
 * doorway's middle is stored and FixedUpdate steers the player there on each physics step.
 */
#include "actors/Door.hpp"

#include <cmath>

#include "actors/PlayerCtrlBase.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"
#include "game/SoundHook.hpp"

namespace {
void Show(eng::Handle<eng::SpriteRenderer>& sp, bool on) {
  if (sp) sp->SetEnabled(on);
}
}  // namespace

// Returns `set` unchanged, so a caller can log a missing reference and skip its use in one
// condition. Sprites passed to Show are skipped silently instead.
bool Door::Check(bool set, const char* field) const {
  if (!set) eng::Log::Error("Door on " + node()->Path() + ": " + field + " is not set");
  return set;
}

void Door::Start() {
  switch (doorState) {
    case DoorState::Normal:
      Show(lockSpC, false);
      Show(lockSpO, false);
      if (Check(bool(bc2d), "bc2d")) bc2d->SetEnabled(true);
      break;
    case DoorState::Lock:
      Show(lockSpC, true);
      Show(lockSpO, false);
      if (Check(bool(bc2d), "bc2d")) bc2d->SetEnabled(false);
      break;
    case DoorState::PushAndLock:  // left as the level data built it
      break;
  }
}

void Door::OpenLock() {
  PlaySoundAt("LockOpen", node());
  Show(lockSpC, false);
  Show(lockSpO, true);
  if (Check(bool(bc2d), "bc2d")) bc2d->SetEnabled(true);
  Invoke("FadeLock", kLockFadeDelay, [this] {
    if (!Check(bool(lockSpO), "lockSpO")) return;
    // The tween callbacks capture their own handle to the sprite, not the door.
    eng::Handle<eng::SpriteRenderer> sp = lockSpO;
    eng::Engine::Get().TweenSystem().To(
        sp.Get(), [sp] { return sp->opacity; }, [sp](float v) { sp->opacity = v; }, 0.f, kLockFadeTime);
  });
}

bool Door::PlayerInDoorway() const {
  const PlayerCtrlBase* player = PlayerCtrlBase::Current();
  if (!player || player->isDying || !bc2d || !bc2d->IsTrigger()) return false;
  const auto* body = player->node()->GetComponent<eng::Collider2D>();
  if (!body) return false;
  const eng::Rect a = body->Bounds(), b = bc2d->Bounds();
  // Strict comparisons, so touching edges do not count: a body spanning x 0 to 1 is outside a zone
  // spanning 1 to 2.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void Door::FixedUpdate() {
  if (!holdPlayer_) return;
  PlayerCtrlBase* player = PlayerCtrlBase::Current();
  eng::Rigidbody2D* rb = player ? player->Rig() : nullptr;
  if (!rb || player->isDying) return;
  // Sets the aim as well as the body, so the result is the same whether the player's own step
  // runs before this one or after it.
  const float dt = eng::Time::FixedDelta();
  const float dx = doorwayX_ - player->node()->Position().x;
  const float reach = player->m_MoveSpeed * dt;  // m in one step at walking speed
  // Full speed until the middle is within one step, then exactly the speed that lands on it. At 3
  // m/s and a 0.02 s step, reach is 0.06 m: dx 0.5 gives 3 m/s, dx -0.03 gives -1.5 m/s, and dx 0
  // stands still.
  const float vx = std::fabs(dx) <= reach ? dx / dt : std::copysign(player->m_MoveSpeed, dx);
  player->SetAimSpeed(vx);
  // Only x is steered; the vertical velocity is kept, so a player in mid-air goes on falling.
  rb->SetVelocity({vx, rb->Velocity().y});
}

void Door::DoorOpen() {
  // Tested and measured before the collider is switched off below; FixedUpdate then needs only the
  // stored x.
  if (PlayerInDoorway()) {
    holdPlayer_ = true;
    const eng::Rect zone = bc2d->Bounds();
    doorwayX_ = zone.x + zone.w * 0.5f;
  }
  if (Check(bool(bc2d), "bc2d")) bc2d->SetEnabled(false);
  Show(doorSp, false);
  Show(handleSp, false);
  // A door drawn as one closed picture shows the open doorway instead.
  if (auto* own = node()->GetComponent<eng::SpriteRenderer>(); own && own->picture == kClosedPicture)
    own->SetPicture(kOpenPicture);
  PlaySound("DoorOpen");
  Invoke("DoorOpenEvent", kEventDelay, [this] { OnDoorOpenEvent.Invoke(); });
}

void Door::Bind(eng::TypeBuilder<Door>& b) {
  b.Field("doorState", &Door::doorState)
      .Field("doorSp", &Door::doorSp, eng::Required)
      .Field("bc2d", &Door::bc2d, eng::Required)
      .Field("handleSp", &Door::handleSp, eng::Required)
      .Field("lockSpC", &Door::lockSpC)
      .Field("lockSpO", &Door::lockSpO)
      .Field("OnDoorOpenEvent", &Door::OnDoorOpenEvent)
      .Property("holdsPlayer", &Door::HoldsPlayer)
      .Op("DoorOpen", &Door::DoorOpen)
      .Op("OpenLock", &Door::OpenLock);
}
