// Harness commands for the screen: `screenshot FILE` writes the current frame as a PNG.
#include <filesystem>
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
                       // A script names a file in a folder that exists; a typo must not
                       // make folders all over the disk.
                       const std::filesystem::path parent = std::filesystem::path(args[0]).parent_path();
                       std::error_code ec;
                       if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
                         error = "screenshot: no folder " + parent.string();
                         return false;
                       }
                       return eng::SaveScreenshot(args[0], error);
                     });
}

}  // namespace app
