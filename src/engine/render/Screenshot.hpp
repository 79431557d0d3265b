#pragma once
// Saving the current frame as a PNG: the harness's `screenshot` command and any tool.
#include <string>

namespace eng {

// Draws the current state and writes it to `path` (parent folders are created). False with a
// reason in `error` when there is no render system, nothing could be drawn, or the file cannot
// be written.
bool SaveScreenshot(const std::string& path, std::string& error);

}  // namespace eng
