#pragma once
// Points the data folder at a test's own files for the life of this object, then back where it
// was, so a test that reads its own data leaves the next test the folder it expects.
#include <filesystem>

#include "engine/data/Resources.hpp"

namespace testsupport {

class ScopedDataDir {
 public:
  ScopedDataDir() : saved_(eng::Resources::DataDir()) {}
  explicit ScopedDataDir(const std::filesystem::path& dir) : ScopedDataDir() {
    eng::Resources::SetDataDir(dir);
  }
  ~ScopedDataDir() { eng::Resources::SetDataDir(saved_); }
  ScopedDataDir(const ScopedDataDir&) = delete;
  ScopedDataDir& operator=(const ScopedDataDir&) = delete;

  // Moves to another folder; the destructor still goes back to the one in use at construction.
  void Set(const std::filesystem::path& dir) { eng::Resources::SetDataDir(dir); }

 private:
  std::filesystem::path saved_;
};

}  // namespace testsupport
