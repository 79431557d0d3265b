#pragma once
// Where a module the engine loads on first use (the video decoder, the web client) is looked for.
#include <string>
#include <vector>

namespace eng {

// The file named by the environment variable `envVar` alone when that is set; else `file`
// beside the executable, then in the build tree the engine was built in.
std::vector<std::string> ModuleCandidates(const char* envVar, const char* file);

}  // namespace eng
