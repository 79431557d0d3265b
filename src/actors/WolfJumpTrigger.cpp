#include "actors/WolfJumpTrigger.hpp"

#include <vector>

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/services/Log.hpp"

void WolfJumpTrigger::Start() {
  if (!triggerTsf) {
    eng::Log::Error("WolfJumpTrigger on " + node()->Path() + ": triggerTsf is not set");
    return;
  }
  eng::Node* parent = triggerTsf->Parent();
  if (!parent || !parent->Parent()) return;
  triggerTsf->SetParent(parent->Parent(), true);
  // The zone's shapes were made on the wolf's body; made again, they stand on their own and
  // follow the zone instead of riding on the wolf where the zone used to be.
  std::vector<eng::Collider2D*> shapes;
  triggerTsf->GetComponentsInChildren(shapes, false);
  for (eng::Collider2D* shape : shapes) {
    if (!shape->IsEnabled()) continue;
    shape->SetEnabled(false);
    shape->SetEnabled(true);
  }
}

void WolfJumpTrigger::FixedUpdate() {
  if (triggerTsf && posTsf) triggerTsf->SetPosition(posTsf->Position());
}

void WolfJumpTrigger::Bind(eng::TypeBuilder<WolfJumpTrigger>& b) {
  b.Field("posTsf", &WolfJumpTrigger::posTsf, eng::Required)
      .Field("triggerTsf", &WolfJumpTrigger::triggerTsf, eng::Required);
}
