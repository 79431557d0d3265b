#pragma once
// Registers the level props (doors, traps, boxes, wolf helpers, blasts, development aids).
namespace eng {
class TypeRegistry;
}

void RegisterPropComponents(eng::TypeRegistry& registry);
