#pragma once
// Where a module the engine loads on first use (the video decoder, the web client) is looked for.
#include <string>
#include <vector>

namespace eng {

// The file named by the environment variable `envVar` alone when that is set; else `file` in
// each of InstallLayout's module folders (beside the executable, the installed module folder,
// the build tree for a build-tree binary).
std::vector<std::string> ModuleCandidates(const char* envVar, const char* file);

}  // namespace eng
