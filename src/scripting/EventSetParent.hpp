#pragma once
// Attaches a node (the player unless one is named) to a parent, keeping its world position, so
// that it rides along when the parent moves.
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"

class EventSetParent : public eng::Component {
 public:
  eng::Handle<eng::Node> parentTsf;  // null: the scene root

  // Null `targetTsf` means the player.
  void SetParent(eng::Node* targetTsf);
  void SetParent() { SetParent(nullptr); }

  static void Bind(eng::TypeBuilder<EventSetParent>& b);
};
