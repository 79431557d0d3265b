#pragma once
#include "app/HarnessApi.hpp"

namespace app {

// click, press, release, hold, expect text, drag-ui.
void AddUiCommands(Harness& h);

}  // namespace app
