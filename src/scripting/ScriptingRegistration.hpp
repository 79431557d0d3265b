#pragma once
// Registers the level-scripting components (triggers and conditions) with their fields and
// the operations listener lists may call.
namespace eng {
class TypeRegistry;
}

void RegisterScriptingComponents(eng::TypeRegistry& registry);
