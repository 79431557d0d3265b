#include "actors/Door.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"
#include "game/SoundHook.hpp"

namespace {
void Show(eng::Handle<eng::SpriteRenderer>& sp, bool on) {
  if (sp) sp->SetEnabled(on);
}
}  // namespace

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
  PlaySound("LockOpen");
  Show(lockSpC, false);
  Show(lockSpO, true);
  if (Check(bool(bc2d), "bc2d")) bc2d->SetEnabled(true);
  Invoke("FadeLock", kLockFadeDelay, [this] {
    if (!Check(bool(lockSpO), "lockSpO")) return;
    eng::Handle<eng::SpriteRenderer> sp = lockSpO;
    eng::Engine::Get().TweenSystem().To(
        sp.Get(), [sp] { return sp->opacity; }, [sp](float v) { sp->opacity = v; }, 0.f, kLockFadeTime);
  });
}

void Door::DoorOpen() {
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
      .Op("DoorOpen", &Door::DoorOpen)
      .Op("OpenLock", &Door::OpenLock);
}
