#pragma once
// Breaks a row of boxes at once, switching off its own collider first.
#include <vector>

#include "actors/BrokenBox.hpp"
#include "engine/physics/Collider2D.hpp"

class BrokenBoxList : public eng::Component {
 public:
  std::vector<eng::Handle<BrokenBox>> boxList;
  eng::Handle<eng::Collider2D> c2d;

  void Broken();

  static void Bind(eng::TypeBuilder<BrokenBoxList>& b);
};
