#pragma once
// Breaks an object into loose pieces. The pieces are described in data (one picture, offset and
// size per fragment, in the object's local units) and built in advance, hidden, by Prepare;
// Explode puts them at the object's place, gives each its own body and box shape on the Fragment
// layer, pushes them outwards and removes the intact object. Pieces are destroyed `lifetime`
// seconds later.
//
// Pictures: the renderer installs a fragment hook; it is called once for each piece as it is
// built, with the piece's node, picture path and size, and attaches whatever draws it.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

using FragmentHook = std::function<void(Node* fragment, const std::string& picture, Vec2 size)>;

class SpriteShatter : public Component {
 public:
  enum class EState { Intact, Prepared, Exploded };

  static void Bind(TypeBuilder<SpriteShatter>& b);
  static void SetFragmentHook(FragmentHook hook);

  // Builds the pieces (inactive) beside the object; Explode does it first if needed.
  void Prepare();
  // Data call: an outward push of `spread` and no extra force.
  void Explode();
  // `force`: impulse (N s) given to every piece; `spread`: outward speed added per piece, m/s.
  void Explode(Vec2 force, float spread);

  EState State() const { return state_; }
  // The node holding the pieces (null before Prepare, or once they are gone).
  Node* Pieces() const { return pieces_.Get(); }

  void OnDestroy() override;

 private:
  static FragmentHook& Hook();

  std::vector<std::string> fragmentPictures;
  std::vector<Vec2> fragmentOffsets;
  std::vector<Vec2> fragmentSizes;
  // Nodes that draw or collide as the intact object; empty: the object's own node goes.
  std::vector<Handle<Node>> hideNodes;
  float spread = 2;           // m/s outward
  float lifetime = 3;         // seconds the pieces live after the explosion
  float fragmentMass = 0.2f;  // kg each

  EState state_ = EState::Intact;
  Handle<Node> pieces_;
};

}  // namespace eng
