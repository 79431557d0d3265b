#pragma once
// Where the game's parts are found: the data folder and the modules loaded on first use. An
// installed game looks beside its own executable first (so a copied or relocated install
// works), then where it was configured to be installed; a binary run from the build tree it
// was built in reads the source tree's data and the build tree's modules. An installed binary
// never sees the source tree, so an install that lost its data says so instead of quietly
// playing from a checkout.
#include <filesystem>
#include <vector>

namespace eng {

struct InstallLayout {
  std::filesystem::path dataFromBin;     // data folder relative to the executable's folder
  std::filesystem::path modulesFromBin;  // module folder relative to the executable's folder
  std::filesystem::path dataDir;         // the configured prefix's data folder
  std::filesystem::path moduleDir;       // the configured prefix's module folder
  std::filesystem::path buildDir;        // the build tree this binary was built in
  std::filesystem::path sourceDataDir;   // that build's source data folder

  // The layout this binary was configured with.
  static const InstallLayout& Built();

  // Folders to try for the data, best first, for an executable in `exeDir` (absolute).
  std::vector<std::filesystem::path> DataCandidates(const std::filesystem::path& exeDir) const;
  // Folders to look for a module in, best first.
  std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& exeDir) const;
  // Whether `exeDir` is this layout's build tree or a folder inside it.
  bool InBuildTree(const std::filesystem::path& exeDir) const;
};

// The running executable's folder (absolute); empty when it cannot be told.
std::filesystem::path ExecutableDir();

}  // namespace eng
