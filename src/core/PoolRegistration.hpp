#pragma once
// Registers the pool manager component and its operations.
namespace eng {
class TypeRegistry;
}

void RegisterPoolComponents(eng::TypeRegistry& registry);
