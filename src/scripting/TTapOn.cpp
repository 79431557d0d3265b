/*
 * Links a tap recogniser to the trigger: InitTrigger picks the node and registers the recogniser,
 * OnGestureState turns its end state into OnTrigger, and RemoveGesture unregisters it. If there is
 * no node or no input system, tapGesture stays null and the other steps have nothing to do.
 */
#include "scripting/TTapOn.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

namespace {
// A missing controller and a missing player both come out as null, so the caller needs a single
// check.
eng::Node* CurrentPlayerNode() {
  GameCtrl* gc = GameCtrl::Instance();
  IPlayer* player = gc ? gc->curPlayer.Get() : nullptr;
  return player ? player->node() : nullptr;
}
}  // namespace

void TTapOn::InitTrigger() {
  eng::Node* target = tapPlayer ? CurrentPlayerNode() : tapObject.Get();
  if (!target) {
    eng::Log::ErrorS("TTapOn on ", node()->Name(), ": nothing to tap (",
                     tapPlayer ? "no player" : "tapObject unset", ")");
    return;
  }
  eng::InputSystem* input = eng::InputSystem::Current();
  if (!input) {
    eng::Log::ErrorS("TTapOn on ", node()->Name(), ": no input system, taps are not watched");
    return;
  }
  // Held as a handle and used just for the log line, since the node may be gone when a tap is
  // reported.
  target_ = target;
  tapGesture = std::make_shared<eng::TapGesture>(target);
  // The recogniser may outlive this component in the service for a moment; the handle
  // keeps a late notice from reaching a destroyed trigger.
  eng::Handle<TTapOn> self(this);
  tapGesture->AddStateListener([self](eng::Gesture& g) {
    if (self) self->OnGestureState(g);
  });
  input->Gestures().Add(tapGesture);
}

void TTapOn::OnGestureState(eng::Gesture& gesture) {
  // Other states are passed over, so intermediate reports do not activate the trigger.
  if (gesture.State() != eng::GestureState::Ended) return;
  eng::Log::Info("Tapped on " + (target_ ? target_->Name() : std::string("?")));
  if (IsEnabled()) OnTrigger();
}

void TTapOn::RemoveGesture() {
  // Both OnDisable and OnDestroy come here; the reset below makes the second call a no-op.
  if (!tapGesture) return;
  eng::Log::Info("移除 gesture update");
  if (eng::InputSystem* input = eng::InputSystem::Current()) input->Gestures().Remove(tapGesture.get());
  tapGesture.reset();
}

void TTapOn::Bind(eng::TypeBuilder<TTapOn>& b) {
  b.Field("tapObject", &TTapOn::tapObject)
      .Field("tapPlayer", &TTapOn::tapPlayer)
      .Property("tapGesture", [](const TTapOn& t) { return t.tapGesture != nullptr; });
}
