#include "app/HarnessInputCommands.hpp"

#include "app/HarnessFrames.hpp"
#include "app/HarnessUiCommands.hpp"
#include "engine/input/InputCommands.hpp"
#include "ui/BasePanelUI.hpp"

namespace app {

void AddInputCommands(Harness& h) {
  for (const auto& info : eng::InputCommandList()) {
    std::string name = info.name;
    h.AddCommand(name, info.usage, [name](Harness& harness, const std::vector<std::string>& args, std::string& error) {
      const uint64_t closes = BasePanelUI::ClosesStarted();
      HarnessFrames frames(harness);
      if (!eng::RunInputCommand(name, args, harness.Engine(), frames, error)) return false;
      // The back key that hid a panel waits for its close; raw touches stay raw, so a script
      // can still press mid-close.
      if (name.starts_with("key")) WaitForClosesSince(harness, closes);
      return true;
    });
  }
}

}  // namespace app
