/*
 * Finds a shared library on disk and hands out the API pointer its entry symbol yields. OpenModule
 * loads the paths from ModuleCandidates in turn and lets the caller's accept judge the symbol. An
 * accepted API is remembered by path and entry, and one mutex covers the whole search.
 */
#include "engine/platform/detail/ModuleSearch.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/platform/InstallLayout.hpp"

namespace eng {

std::vector<std::string> ModuleCandidates(const char* envVar, const char* file) {
  if (const char* env = std::getenv(envVar); env && *env) return {env};
  std::vector<std::string> found;
  for (const std::filesystem::path& dir : InstallLayout::Built().ModuleCandidates(ExecutableDir()))
    found.push_back((dir / file).string());
  return found;
}

const void* OpenModule(const char* envVar, const char* file, const char* entry, const char* kind,
                       const std::function<const void*(void* entrySymbol)>& accept, std::string& why) {
  static std::mutex mutex;  // the web client opens its module off the main thread
  static std::map<std::string, const void*> taken;
  const std::lock_guard<std::mutex> lock(mutex);
  why.clear();
  for (const std::string& path : ModuleCandidates(envVar, file)) {
    // The entry is part of the key, so two entry symbols of one library get separate records. A
    // hit returns without loading or running accept again.
    const std::string key = path + "#" + entry;
    if (auto it = taken.find(key); it != taken.end()) return it->second;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      // dlerror clears its message once read, so it is called a single time per failure.
      if (why.empty()) why = error ? error : path;
      continue;
    }
    const void* api = accept(::dlsym(handle, entry));
    if (api == nullptr) {
      why = path + " is not a " + kind + " module of this version";
      ::dlclose(handle);
      continue;
    }
    taken.emplace(key, api);
    return api;
  }
  if (why.empty()) why = "no place to look for it";
  return nullptr;
}

}  // namespace eng
