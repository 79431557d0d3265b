/*
 * Stores each fresh VerifyCondition answer in isSatisfy before returning it.
 */
#include "scripting/CBase.hpp"

#include "engine/data/TypeRegistry.hpp"

bool CBase::IsSatisfy() {
  isSatisfy = VerifyCondition();
  return isSatisfy;
}

void CBase::Bind(eng::TypeBuilder<CBase>& b) {
  b.Field("isSatisfy", &CBase::isSatisfy);
}
