#pragma once
#include "app/HarnessApi.hpp"

namespace app {

// load, load-template, expect state, expect facing, expect rise.
void AddGameCommands(Harness& h);

}  // namespace app
