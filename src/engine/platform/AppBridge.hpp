#pragma once
// The phone app's own class as game code sees it: distribution channel, share, and the
// publisher store's page of a game. Each call goes to the installed PlatformBridge; on the
// desktop that is DesktopBridge, which answers from the build's settings.
#include <string>

namespace eng {

class AppBridge {
 public:
  // The channel's name as the app layer spells it ("Pelto", "TapTap"); empty when the build
  // names none, in which case the caller keeps its own default.
  static std::string GetChannel();
  static void Share(const std::string& text);
  static void OpenOnPelto(const std::string& gameId);
};

}  // namespace eng
