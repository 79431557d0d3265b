#pragma once
#include <cstdint>

#include "app/HarnessApi.hpp"

namespace app {

// click, press, release, hold, expect text, drag-ui.
void AddUiCommands(Harness& h);

// A step that hid a panel (BasePanelUI::ClosesStarted moved past `closesBefore`) waits, as a
// player watching the window shrink away would, until no close runs; a step that hid none runs
// no extra frame, so play keeps its timing.
void WaitForClosesSince(Harness& h, uint64_t closesBefore);

}  // namespace app
