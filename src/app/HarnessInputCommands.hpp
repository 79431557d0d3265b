#pragma once
#include "app/HarnessApi.hpp"

namespace app {

// touch-down/-move/-up, key, key-down, key-up, tap-world, drag-world, expect near.
void AddInputCommands(Harness& h);

}  // namespace app
