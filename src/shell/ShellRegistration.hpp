#pragma once
// The application shell's component types, one line each.
namespace eng {
class TypeRegistry;
}

void RegisterShellComponents(eng::TypeRegistry& registry);
