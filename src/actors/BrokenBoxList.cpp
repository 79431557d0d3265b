/*
 * Breaks the listed boxes through their own Broken(), skipping empty handles; when c2d is not set
 * it logs an error and returns with no box broken.
 */
#include "actors/BrokenBoxList.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void BrokenBoxList::Broken() {
  if (!c2d) {
    eng::Log::Error("BrokenBoxList on " + node()->Path() + ": c2d is not set");
    return;
  }
  c2d->SetEnabled(false);
  for (auto& box : boxList)
    if (box) box->Broken();
}

void BrokenBoxList::Bind(eng::TypeBuilder<BrokenBoxList>& b) {
  b.Field("boxList", &BrokenBoxList::boxList)
      .Field("c2d", &BrokenBoxList::c2d, eng::Required)
      .Op("Broken", &BrokenBoxList::Broken);
}
