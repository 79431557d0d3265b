#pragma once
// A platform bridge that records what the game asked of it (addresses opened, publisher store
// pages), installed for one test and removed with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.hpp"
#include "engine/platform/PlatformBridge.hpp"

namespace testsupport {

struct RecordingBridge : eng::PlatformBridge {
  std::vector<std::string>* opened;
  std::vector<std::string>* peltoPages;
  RecordingBridge(std::vector<std::string>* o, std::vector<std::string>* p) : opened(o), peltoPages(p) {}
  std::string Name() const override { return "Test"; }
  bool IsMobile() const override { return false; }
  void OpenURL(const std::string& url) override { opened->push_back(url); }
  std::vector<std::string> PreferredLocales() const override { return {"en_US"}; }
  void KeepAwake(bool) override {}
  std::string GetChannel() override { return {}; }
  void Share(const std::string&) override {}
  void OpenOnPelto(const std::string& gameId) override { peltoPages->push_back(gameId); }
};

// Installs a RecordingBridge for its lifetime.
class ScopedRecordingBridge {
 public:
  ScopedRecordingBridge() { eng::Platform::SetBridge(std::make_unique<RecordingBridge>(&opened, &peltoPages)); }
  ~ScopedRecordingBridge() { eng::Platform::Reset(); }
  std::vector<std::string> opened;
  std::vector<std::string> peltoPages;
};

}  // namespace testsupport
