#pragma once
#include "app/HarnessApi.hpp"

namespace app {

// click, press, release, hold, expect text.
void AddUiCommands(Harness& h);

}  // namespace app
