#pragma once
// Registers the physics component types and their data fields.

namespace eng {

class TypeRegistry;
void RegisterPhysicsComponents(TypeRegistry& r);

}  // namespace eng
