#include "actors/WolfJumpTrigger.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

void WolfJumpTrigger::Start() {
  if (!triggerTsf) {
    eng::Log::Error("WolfJumpTrigger on " + node()->Path() + ": triggerTsf is not set");
    return;
  }
  eng::Node* parent = triggerTsf->Parent();
  if (parent && parent->Parent()) triggerTsf->SetParent(parent->Parent(), true);
}

void WolfJumpTrigger::FixedUpdate() {
  if (triggerTsf && posTsf) triggerTsf->SetPosition(posTsf->Position());
}

void WolfJumpTrigger::Bind(eng::TypeBuilder<WolfJumpTrigger>& b) {
  b.Field("posTsf", &WolfJumpTrigger::posTsf, eng::Required)
      .Field("triggerTsf", &WolfJumpTrigger::triggerTsf, eng::Required);
}
