// Harness commands for the screen: `screenshot FILE` writes the current frame as a PNG.
#include <string>
#include <vector>

#include "app/HarnessApi.hpp"
#include "engine/render/Screenshot.hpp"

namespace app {

void AddRenderCommands(Harness& harness) {
  harness.AddCommand("screenshot", "screenshot FILE  (PNG of the current frame)",
                     [](Harness&, const std::vector<std::string>& args, std::string& error) {
                       if (args.size() != 1) {
                         error = "screenshot: expected one file name";
                         return false;
                       }
                       return eng::SaveScreenshot(args[0], error);
                     });
}

}  // namespace app
