#pragma once
// What the host system provides beyond SDL's common ground: one implementation per platform.
// The desktop build uses DesktopBridge (SDL); the phone build implements
// this over its Java layer; another platform is one more implementation beside them. Game code
// never calls a bridge directly: it goes through Platform, AppBridge and Settings, which check
// arguments first.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlatformBridge {
 public:
  virtual ~PlatformBridge() = default;

  // "Desktop", "Android", ...
  virtual std::string Name() const = 0;
  virtual bool IsMobile() const = 0;
  // `url` has already passed Platform's scheme check.
  virtual void OpenURL(const std::string& url) = 0;
  // The user's languages, most preferred first, as the OS spells them ("zh_TW", "en-US").
  virtual std::vector<std::string> PreferredLocales() const = 0;
  virtual void KeepAwake(bool on) = 0;
  // A platform with its own notices shows the toast itself and returns true; otherwise the
  // engine queues it for the game's renderer to draw.
  virtual bool ShowNativeToast(const std::string& /*text*/, float /*seconds*/) { return false; }
  // The build's setting `key` as this platform supplies it, asked by Settings once the
  // environment has not named it. The default reads the shipped settings file; a platform
  // with a source of its own (a page's parameters) asks that first, then Settings::FromFile.
  virtual std::string Setting(std::string_view key);

  // The app class of the phone build: distribution channel, share sheet, publisher store page.
  // The channel is the store's name as the app layer spells it ("Pelto", "TapTap"), empty
  // when the build names none.
  virtual std::string GetChannel() = 0;
  virtual void Share(const std::string& text) = 0;
  // `gameId` is the publisher's id of the game whose page opens.
  virtual void OpenOnPelto(const std::string& gameId) = 0;
};

// Windowed: the game as a player runs it. Headless (tests, harness runs): nothing changes
// outside the process; addresses are only logged and the screen saver is left alone.
enum class BridgeMode { Windowed, Headless };

// The bridge of the platform this build is for. Each platform's implementation file defines it
// (DesktopBridge.cpp on the desktop), so a build picks its platform by the file it compiles and
// no code above the engine names a platform.
std::unique_ptr<PlatformBridge> MakePlatformBridge(BridgeMode mode);

}  // namespace eng
