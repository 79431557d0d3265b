#pragma once
// The desktop's platform bridge: SDL for URLs, locales, screen saver and clipboard, and the
// build's settings standing in for the phone app's class. Headless mode (tests, harness
// runs) changes nothing outside the process: URLs are only logged and the screen saver is
// left alone. Only the engine and the app include this; game code asks Platform, AppBridge
// and Settings.
//
// Settings, environment first, then `settings.json` in the data folder:
//   SHEEPISH_CHANNEL          / "channel"        distribution channel name ("Pelto", "TapTap")
//   SHEEPISH_PELTO_PAGE_URL   / "peltoPageUrl"   the publisher store's game page, "{0}" for the id
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformBridge.hpp"

namespace eng {

class DesktopBridge : public PlatformBridge {
 public:
  using Mode = BridgeMode;

  static constexpr const char* kChannelEnvVar = "SHEEPISH_CHANNEL";
  static constexpr const char* kPeltoPageEnvVar = "SHEEPISH_PELTO_PAGE_URL";

  explicit DesktopBridge(Mode mode) : m_Mode(mode) {}

  std::string Name() const override { return "Desktop"; }
  bool IsMobile() const override { return false; }
  void OpenURL(const std::string& url) override;
  std::vector<std::string> PreferredLocales() const override;
  void KeepAwake(bool on) override;

  // Off the phone the shell keeps the channel its layout names, so with no setting the
  // answer is empty rather than a store's name.
  std::string GetChannel() override;
  // Puts the text on the clipboard and says so in a toast, in the system language.
  void Share(const std::string& text) override;
  void OpenOnPelto(const std::string& gameId) override;

  // "已复制", "已複製" or "Copied", by the system language.
  static std::string CopiedNotice();
  // False when the video system is not up, or when SDL fell back to a screen no one sees
  // (offscreen, dummy) without SDL_VIDEODRIVER asking for it: a window there is invisible.
  static bool HasDisplay();

 private:
  Mode m_Mode;
};

}  // namespace eng
