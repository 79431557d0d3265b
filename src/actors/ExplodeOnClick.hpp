#pragma once
// Shatters its object when the user touches it and sets off a blast at the object's place.
#include <memory>

#include "engine/scene/Component.hpp"

namespace eng {
class Gesture;
class SpriteShatter;
}  // namespace eng
class ExplosionForce;

class ExplodeOnClick : public eng::Component {
 public:
  eng::Handle<eng::SpriteShatter> _explodable;  // found on the same object at start
  eng::Handle<ExplosionForce> ef;

  void Start() override;
  void OnDestroy() override;
  // What a touch on the object does.
  void OnTouched();

  static void Bind(eng::TypeBuilder<ExplodeOnClick>& b);

 private:
  std::shared_ptr<eng::Gesture> press_;
};
