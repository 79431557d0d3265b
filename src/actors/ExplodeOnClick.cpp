#include "actors/ExplodeOnClick.hpp"

#include "actors/ExplosionForce.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/SpriteShatter.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace {

// Reports a finger going down on its view at once, rather than waiting for the release as a tap
// does.
class PressGesture : public eng::Gesture {
 public:
  using Gesture::Gesture;

 protected:
  void TouchUpdated(const eng::Touch&, double) override { Finish(eng::GestureState::Ended); }
};

}  // namespace

void ExplodeOnClick::Start() {
  _explodable = node()->GetComponent<eng::SpriteShatter>();
  if (_explodable) _explodable->Prepare();
  auto* input = eng::InputSystem::Current();
  if (!input) return;
  press_ = std::make_shared<PressGesture>(node());
  eng::Handle<ExplodeOnClick> self(this);
  press_->AddStateListener([self](eng::Gesture& g) {
    if (self && g.State() == eng::GestureState::Ended) self->OnTouched();
  });
  input->Gestures().Add(press_);
}

void ExplodeOnClick::OnDestroy() {
  if (auto* input = eng::InputSystem::Current(); input && press_) input->Gestures().Remove(press_.get());
  press_.reset();
}

void ExplodeOnClick::OnTouched() {
  if (!_explodable) {
    eng::Log::Error("ExplodeOnClick on " + node()->Path() + ": no SpriteShatter on the object");
    return;
  }
  _explodable->Explode();
  if (ef) ef->doExplosion(node()->Position());
  eng::Log::Info("doExplosion");
}

void ExplodeOnClick::Bind(eng::TypeBuilder<ExplodeOnClick>& b) {
  // Found on the object itself at start; shown, not read from data.
  b.Property("_explodable", &ExplodeOnClick::_explodable).Field("ef", &ExplodeOnClick::ef);
}
