#include "scripting/CBase.hpp"

bool CBase::IsSatisfy() {
  isSatisfy = VerifyCondition();
  return isSatisfy;
}
