/*
 * Puts PoolManager into the given registry under the name "PoolManager".
 */
#include "core/PoolRegistration.hpp"

#include "core/PoolManager.hpp"
#include "engine/data/TypeRegistry.hpp"

void RegisterPoolComponents(eng::TypeRegistry& registry) {
  registry.Register<PoolManager>("PoolManager");
}
