#pragma once
// Where a module the engine loads on first use (the video decoder, the web client) is looked for.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// The file named by the environment variable `envVar` alone when that is set; else `file` in
// each of InstallLayout's module folders (beside the executable, the installed module folder,
// the build tree for a build-tree binary).
std::vector<std::string> ModuleCandidates(const char* envVar, const char* file);

// Opens the first candidate (ModuleCandidates) whose symbol `entry` gives an API that `accept`
// takes; null when none does, with `why` naming the first failure. A module once taken stays
// loaded for the life of the process (unloading buys nothing, and the libraries under it clean
// up at exit), and the next call for the same path returns it; a failure is tried again.
const void* OpenModule(const char* envVar, const char* file, const char* entry, const char* kind,
                       const std::function<const void*(void* entrySymbol)>& accept, std::string& why);

// The same for an API struct whose `version` must be `version`, reached by an entry function
// taking nothing: "is not a <kind> module of this version" otherwise.
template <typename Api>
const Api* OpenModule(const char* envVar, const char* file, const char* entry, const char* kind, int version,
                      std::string& why) {
  return static_cast<const Api*>(OpenModule(envVar, file, entry, kind, [version](void* symbol) -> const void* {
    const Api* api = symbol ? reinterpret_cast<const Api* (*)()>(symbol)() : nullptr;
    return api && api->version == version ? api : nullptr;
  }, why));
}

}  // namespace eng
