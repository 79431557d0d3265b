#pragma once
// A condition a trigger asks before it fires. Kinds override VerifyCondition.
#include "engine/scene/Component.hpp"

class CBase : public eng::Component {
 public:
  bool isSatisfy = false;  // result of the latest IsSatisfy()

  virtual bool VerifyCondition() = 0;
  // Evaluates now and remembers the result.
  bool IsSatisfy();

  static void Bind(eng::TypeBuilder<CBase>& b);
};
