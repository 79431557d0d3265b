/*
 * Gives the harness one command per engine input command, each forwarding to the engine by name.
 */
#include "app/InputCommands.hpp"

#include "app/HarnessFrames.hpp"
#include "engine/input/InputCommands.hpp"

namespace app {

void AddInputCommands(Harness& h) {
  for (const auto& info : eng::InputCommandList()) {
    std::string name = info.name;
    // The name is captured by value because the handler outlives this loop pass.
    h.AddCommand(name, info.usage, [name](Harness& harness, const std::vector<std::string>& args, std::string& error) {
      HarnessFrames frames(harness);
      return eng::RunInputCommand(name, args, harness.Engine(), frames, error);
    });
  }
}

}  // namespace app
