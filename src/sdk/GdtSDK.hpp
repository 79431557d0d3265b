#pragma once
// An ad network slot with no operations yet.
#include "core/Singleton.hpp"

class GdtSDK : public Singleton<GdtSDK> {
 public:
  void Awake() override { SetInstance(this); }
  static void Bind(eng::TypeBuilder<GdtSDK>&) {}
};
