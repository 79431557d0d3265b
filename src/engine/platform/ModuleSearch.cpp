#include "engine/platform/detail/ModuleSearch.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/InstallLayout.hpp"

namespace eng {

std::vector<std::string> ModuleCandidates(const char* envVar, const char* file) {
  if (const char* env = std::getenv(envVar); env && *env) return {env};
  std::vector<std::string> found;
  for (const std::filesystem::path& dir : InstallLayout::Built().ModuleCandidates(ExecutableDir()))
    found.push_back((dir / file).string());
  return found;
}

}  // namespace eng
