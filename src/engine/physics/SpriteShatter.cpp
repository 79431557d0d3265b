/*
 * Swaps an object for a set of small bodies in two stages. Prepare builds an inactive holder node
 * beside the object with one child per fragment, and Explode aligns the holder with the object,
 * hides the object, activates the pieces and sets them moving. state_ runs from Intact through
 * Prepared to Exploded and also decides who removes the pieces: OnDestroy while they are still
 * hidden, a timer afterwards.
 */
#include "engine/physics/SpriteShatter.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

// A function-local static is built on first use, so a hook can be installed at any point of
// start-up.
FragmentHook& SpriteShatter::Hook() {
  static FragmentHook hook;
  return hook;
}

void SpriteShatter::SetFragmentHook(FragmentHook hook) {
  Hook() = std::move(hook);
}

// Does nothing once prepared. The error returns leave the state at Intact, so a later call tries
// again.
void SpriteShatter::Prepare() {
  if (state_ != EState::Intact) return;
  Node* self = node();
  if (!self || !self->Parent()) {
    Log::Error("SpriteShatter: object is not in a tree; nothing prepared");
    return;
  }
  size_t n = fragmentPictures.size();
  if (fragmentOffsets.size() != n || fragmentSizes.size() != n) {
    Log::Error("SpriteShatter on " + self->Path() +
               ": fragmentPictures, fragmentOffsets and fragmentSizes differ in length");
    return;
  }
  int layer = Layers::FromName("Fragment");
  if (layer < 0) layer = self->Layer();
  // A sibling, so that it outlives the object it replaces.
  Node* holder = self->Parent()->CreateChild(self->Name() + "_Fragments");
  // Inactive before any piece is added, so the bodies and boxes stay out of the simulation while
  // they wait.
  holder->SetActive(false);
  for (size_t i = 0; i < n; ++i) {
    Node* piece = holder->CreateChild(self->Name() + "_Fragment" + std::to_string(i));
    piece->SetLayer(layer);
    piece->SetLocalPosition(Vec3(fragmentOffsets[i]));
    auto* rb = piece->AddComponent<Rigidbody2D>();
    rb->SetMass(fragmentMass);
    piece->AddComponent<BoxCollider2D>()->SetSize(fragmentSizes[i]);
    if (Hook()) Hook()(piece, fragmentPictures[i], fragmentSizes[i]);
  }
  pieces_ = holder;
  state_ = EState::Prepared;
}

void SpriteShatter::Explode() {
  Explode({0, 0}, spread);
}

void SpriteShatter::Explode(Vec2 force, float outward) {
  if (state_ == EState::Exploded) return;
  Prepare();
  // Null when Prepare failed or the holder has been destroyed since; the state then stays as it
  // is.
  Node* holder = pieces_.Get();
  if (!holder) return;
  Node* self = node();
  // The object may have moved, turned or been scaled since Prepare, so the holder is aligned only
  // now.
  holder->SetPosition(self->Position());
  holder->SetRotation(self->Rotation());
  Vec2 s = self->LossyScale();
  Vec2 ps = holder->Parent()->LossyScale();
  // Divides out the parent's scale: an object at world scale 2 under a parent at 4 needs a local
  // scale of 0.5. A zero parent scale gives 0 instead of a division by zero.
  holder->SetLocalScale({ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0, 1});

  // The intact object goes first so its shapes do not push the pieces.
  if (hideNodes.empty()) {
    self->SetActive(false);
  } else {
    for (auto& h : hideNodes)
      if (h) h->SetActive(false);
    // The object's own node stays active in this branch, so its shapes and body must be switched
    // off one by one.
    for (auto* c : self->GetComponents<Collider2D>()) c->SetEnabled(false);
    if (auto* rb = self->GetComponent<Rigidbody2D>()) rb->SetEnabled(false);
  }
  // Must come before the loop, because AddForce needs a body in the physics world and would only
  // log an error without one.
  holder->SetActive(true);
  Vec2 centre = holder->Position().xy();
  for (size_t i = 0; i < holder->ChildCount(); ++i) {
    auto* rb = holder->Child(i)->GetComponent<Rigidbody2D>();
    if (!rb) continue;
    Vec2 out = (holder->Child(i)->Position().xy() - centre).Normalized();
    rb->SetVelocity(out * outward);
    // Added on top of the outward velocity: an impulse of 1 N s on a 0.2 kg piece adds 5 m/s.
    if (force.x != 0 || force.y != 0) rb->AddForce(force, EForceMode::Impulse);
  }
  state_ = EState::Exploded;
  // The timer captures a handle rather than this, since the component may be destroyed before the
  // pieces are.
  Handle<Node> pieces = pieces_;
  Engine::Get().Timers().After(holder, lifetime, [pieces] {
    if (pieces) pieces->Destroy();
  });
}

void SpriteShatter::OnDestroy() {
  // Pieces not yet shown go with the object; flying ones finish their lifetime.
  if (state_ == EState::Prepared)
    if (Node* p = pieces_.Get()) p->Destroy();
}

void SpriteShatter::Bind(TypeBuilder<SpriteShatter>& b) {
  b.Field("fragmentPictures", &SpriteShatter::fragmentPictures, PicturePath)
      .Field("fragmentOffsets", &SpriteShatter::fragmentOffsets)
      .Field("fragmentSizes", &SpriteShatter::fragmentSizes)
      .Field("hideNodes", &SpriteShatter::hideNodes)
      .Field("spread", &SpriteShatter::spread)
      .Field("lifetime", &SpriteShatter::lifetime)
      .Field("fragmentMass", &SpriteShatter::fragmentMass)
      .Op("Prepare", &SpriteShatter::Prepare)
      .Op("Explode", static_cast<void (SpriteShatter::*)()>(&SpriteShatter::Explode));
}

}  // namespace eng
