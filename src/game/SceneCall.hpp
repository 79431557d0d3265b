#pragma once
// Calls into scene objects whose classes the flow knows only by their registered names: the
// screen panels and the ad mediator, which are built and registered by other subsystems. A
// missing object, component or operation is one diagnostic line and no call.
#include <string>
#include <string_view>

#include "engine/data/Value.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Component;
class Node;
}  // namespace eng

// The component registered as (or derived from) `typeName` on `node`; logs `who` when absent.
eng::Component* SceneComponent(const eng::Handle<eng::Node>& node, std::string_view typeName,
                               std::string_view who);
// The first enabled component registered as `typeName` anywhere in the running scene.
eng::Component* FindSceneComponent(std::string_view typeName);
// Runs operation `op` of `target` with `arg` (monostate for none). False and a diagnostic when
// `target` is null or has no such operation.
bool CallOp(eng::Component* target, std::string_view op, const eng::Arg& arg, std::string_view who);
// Sets a bool data field of `target` through its registered reader.
bool SetBoolField(eng::Component* target, std::string_view field, bool value, std::string_view who);
