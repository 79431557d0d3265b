#include "scripting/EventSetParent.hpp"

#include "actors/PlayerCtrl.hpp"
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
