/*
 * Turns the configured paths and the executable's folder into ordered lists of folders to search.
 * Both lists go from the executable's surroundings to the build tree, if it runs from there, and
 * then the configured prefix. Nothing here checks that a folder exists; that is left to the
 * caller.
 */
#include "engine/platform/InstallLayout.hpp"

#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

#ifndef SHEEPISH_DATA_FROM_BIN
#define SHEEPISH_DATA_FROM_BIN "../share/games/sheepish"
#endif
#ifndef SHEEPISH_MODULES_FROM_BIN
#define SHEEPISH_MODULES_FROM_BIN "../lib/sheepish"
#endif
#ifndef SHEEPISH_INSTALL_DATA_DIR
#define SHEEPISH_INSTALL_DATA_DIR ""
#endif
#ifndef SHEEPISH_INSTALL_MODULE_DIR
#define SHEEPISH_INSTALL_MODULE_DIR ""
#endif
#ifndef SHEEPISH_MODULE_DIR
#define SHEEPISH_MODULE_DIR ""
#endif
#ifndef SHEEPISH_SOURCE_DATA_DIR
#define SHEEPISH_SOURCE_DATA_DIR ""
#endif

void AddUnique(std::vector<fs::path>& list, const fs::path& dir) {
  if (dir.empty()) return;
  // Normalising is textual, so "/a/bin/../data" and "/a/data" count as one, but symlinks are not
  // resolved. The first entry stays, which keeps the best-first order.
  const fs::path clean = dir.lexically_normal();
  for (const fs::path& have : list)
    if (have == clean) return;
  list.push_back(clean);
}

}  // namespace

const InstallLayout& InstallLayout::Built() {
  // Values fill the struct in member order; all six are paths, so a swapped pair would still
  // compile.
  static const InstallLayout layout{SHEEPISH_DATA_FROM_BIN,    SHEEPISH_MODULES_FROM_BIN, SHEEPISH_INSTALL_DATA_DIR,
                                    SHEEPISH_INSTALL_MODULE_DIR, SHEEPISH_MODULE_DIR,       SHEEPISH_SOURCE_DATA_DIR};
  return layout;
}

bool InstallLayout::InBuildTree(const fs::path& exeDir) const {
  if (buildDir.empty() || exeDir.empty()) return false;
  const fs::path rel = exeDir.lexically_normal().lexically_relative(buildDir.lexically_normal());
  // With build tree /b, /b/src gives "src" and /b gives ".", both inside; /c gives "../c",
  // outside. An empty result means the paths cannot be related, such as relative against absolute.
  return !rel.empty() && *rel.begin() != "..";
}

std::vector<fs::path> InstallLayout::DataCandidates(const fs::path& exeDir) const {
  std::vector<fs::path> out;
  if (!exeDir.empty()) {
    AddUnique(out, exeDir / "data");  // an unpacked copy: the binary and data/ side by side
    if (!dataFromBin.empty()) AddUnique(out, exeDir / dataFromBin);
  }
  if (InBuildTree(exeDir)) AddUnique(out, sourceDataDir);
  AddUnique(out, dataDir);
  return out;
}

std::vector<fs::path> InstallLayout::ModuleCandidates(const fs::path& exeDir) const {
  std::vector<fs::path> out;
  if (!exeDir.empty()) {
    AddUnique(out, exeDir);
    if (!modulesFromBin.empty()) AddUnique(out, exeDir / modulesFromBin);
  }
  if (InBuildTree(exeDir)) AddUnique(out, buildDir);
  AddUnique(out, moduleDir);
  return out;
}

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // On failure the empty path makes both candidate lists skip the folders beside the executable.
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace eng
