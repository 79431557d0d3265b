#include "engine/platform/detail/ModuleSearch.hpp"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace eng {

std::vector<std::string> ModuleCandidates(const char* envVar, const char* file) {
  if (const char* env = std::getenv(envVar); env && *env) return {env};
  std::vector<std::string> found;
  char exe[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    const std::filesystem::path self(std::string(exe, static_cast<size_t>(n)));
    found.push_back((self.parent_path() / file).string());
  }
#ifdef SHEEPISH_MODULE_DIR
  found.push_back(std::string(SHEEPISH_MODULE_DIR) + "/" + file);
#endif
  return found;
}

}  // namespace eng
