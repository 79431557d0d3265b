#pragma once
// A button that opens the invitation to the maker's player group.
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"

class JoinQQ : public eng::Component {
 public:
  eng::Handle<eng::Button> btn;

  void Start() override;

  static void Bind(eng::TypeBuilder<JoinQQ>& b);
};
