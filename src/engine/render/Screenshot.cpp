/*
 * Checks for a screen and a file name, creates the folder, then captures and writes, stopping at
 * the first failure with its reason in `error`.
 */
#include "engine/render/Screenshot.hpp"

#include <filesystem>
#include <system_error>

#include "engine/gfx/Image.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

bool SaveScreenshot(const std::string& path, std::string& error) {
  RenderSystem* system = RenderSystem::Current();
  if (!system || !system->Ok()) {
    error = "screenshot: no render system (the game was started without a screen)";
    return false;
  }
  if (path.empty()) {
    error = "screenshot: no file name";
    return false;
  }
  const std::filesystem::path file(path);
  // A bare file name has no parent, and there is then no folder to create.
  if (file.has_parent_path()) {
    std::error_code ec;
    // With an error code this reports failure without throwing; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "screenshot: cannot create " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  const Image image = system->CaptureScreen();
  if (image.Empty()) {
    error = "screenshot: the screen could not be read";
    return false;
  }
  if (!SavePNG(image, path)) {
    error = "screenshot: cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace eng
