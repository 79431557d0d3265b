/*
 * Exposes the engine's UI commands as harness commands, returning the engine's result unchanged.
 */
#include "app/UiCommands.hpp"

#include "app/HarnessFrames.hpp"
#include "engine/ui/UiCommands.hpp"

namespace app {

void AddUiCommands(Harness& h) {
  for (const auto& info : eng::UiCommandList()) {
    std::string name = info.name;
    h.AddCommand(name, info.usage, [name](Harness& harness, const std::vector<std::string>& args, std::string& error) {
      // Built per call, so frames run on the harness that invoked the command.
      HarnessFrames frames(harness);
      return eng::RunUiCommand(name, args, harness.Engine(), frames, error);
    });
  }
}

}  // namespace app
