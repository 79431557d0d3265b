#pragma once
// Registers the core services' components (Localization, the event bus) with their fields.
namespace eng {
class TypeRegistry;
}

void RegisterCoreComponents(eng::TypeRegistry& registry);
