#pragma once
namespace eng {
class TypeRegistry;
}

namespace app {

// Registers every component type of the game and the engine, once, before any template loads.
void RegisterAllComponents(eng::TypeRegistry& registry);

}  // namespace app
