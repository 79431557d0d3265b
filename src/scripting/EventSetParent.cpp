#include "scripting/EventSetParent.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

void EventSetParent::SetParent(eng::Node* targetTsf) {
  eng::Node* target = targetTsf;
  if (!target)
    if (GameCtrl* gc = GameCtrl::Instance(); gc && gc->curPlayer) target = gc->curPlayer->node();
  if (!target) {
    eng::Log::Error("EventSetParent on " + node()->Path() + ": no node to attach (no current player)");
    return;
  }
  eng::Node* parent = parentTsf ? parentTsf.Get() : eng::Engine::Get().SceneRoot();
  target->SetParent(parent, true);
}

void EventSetParent::Bind(eng::TypeBuilder<EventSetParent>& b) {
  // One operation for both forms: a call with "arg": null (or a node that is gone) attaches the
  // player, as the argument-free form does.
  b.Field("parentTsf", &EventSetParent::parentTsf)
      .Op("SetParent", static_cast<void (EventSetParent::*)(eng::Node*)>(&EventSetParent::SetParent))
      .Op("SetParent", static_cast<void (EventSetParent::*)()>(&EventSetParent::SetParent));
}
