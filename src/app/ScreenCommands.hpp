#pragma once
#include "app/HarnessApi.hpp"

namespace app {

// expect clear-of-controls, expect in-world: how a level sits on the screen it is played on.
void AddScreenCommands(Harness& h);

}  // namespace app
