/*
 * Passes each click on btn to Util::JionQQ; without a button nothing is wired.
 */
#include "shell/JoinQQ.hpp"

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"

void JoinQQ::Start() {
  if (btn) btn->onClick.AddListener([] { Util::JionQQ(); }, this);
}

void JoinQQ::Bind(eng::TypeBuilder<JoinQQ>& b) { b.Field("btn", &JoinQQ::btn); }
