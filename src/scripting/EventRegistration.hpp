#pragma once
// Registers the event components: the effects that level scripting calls.
namespace eng {
class TypeRegistry;
}

void RegisterEventComponents(eng::TypeRegistry& registry);
