#pragma once
// Typed look-ups of scene objects that belong to layers above the flow: the screen panels on the
// controller's node references, and the one ad mediator or application shell in the running
// scene. The flow names them by the small interfaces it declares (GameScreens.hpp,
// IAdMediator.hpp, IAppShell.hpp), which the upper layers implement; nothing goes by a
// registered name, so a wrong call does not compile.
#include <string_view>

#include "engine/scene/Node.hpp"
#include "engine/scene/Object.hpp"

namespace scene_lookup {
// The first enabled component on an active node, persistent roots first, that `match` accepts.
eng::Component* FindFirst(bool (*match)(const eng::Component*));
void ReportMissing(const eng::Handle<eng::Node>& node, std::string_view who, std::string_view typeName);
}  // namespace scene_lookup

// The first enabled component implementing T in the running scene; null when there is none.
template <typename T>
T* FindInScene() {
  eng::Component* c =
      scene_lookup::FindFirst([](const eng::Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  return dynamic_cast<T*>(c);
}

// The component implementing T on `node`. Null, with one diagnostic line ("who is not set" or
// "who: /path has no TypeName"), when the reference is empty or the node carries none.
template <typename T>
T* ComponentOn(const eng::Handle<eng::Node>& node, std::string_view who, std::string_view typeName) {
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found) scene_lookup::ReportMissing(node, who, typeName);
  return found;
}
