/*
 * Answers the platform calls on a desktop through SDL and the build's settings. Opening a store
 * page fills the id into a configured address and hands it to Platform::OpenURL, while sharing
 * copies to the clipboard and shows a toast. Failures are logged and not returned to the caller.
 */
#include "engine/platform/DesktopBridge.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Platform.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/services/Log.hpp"
#include "engine/text/UrlEncode.hpp"

namespace eng {

std::unique_ptr<PlatformBridge> MakePlatformBridge(BridgeMode mode) {
  return std::make_unique<DesktopBridge>(mode);
}

void DesktopBridge::OpenURL(const std::string& url) {
  if (m_Mode == Mode::Headless) {
    Log::InfoS("platform: open url (headless, not opened): ", url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::ErrorS("platform: cannot open ", url, ": ", SDL_GetError());
    return;
  }
  Log::InfoS("platform: opened ", url);
}

std::vector<std::string> DesktopBridge::PreferredLocales() const {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return out;
  // The list ends at an entry with a null language. The country may be null too: "en" with "US"
  // gives "en_US", "en" alone stays "en".
  for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  // SDL hands over the list as one allocation, so a single free releases the strings too; they
  // were copied above.
  SDL_free(locales);
  return out;
}

void DesktopBridge::KeepAwake(bool on) {
  if (m_Mode == Mode::Headless) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::string DesktopBridge::GetChannel() {
  std::string channel = Settings::Get(kChannelEnvVar, "channel");
  Log::InfoS("platform: channel '", channel, "'");
  return channel;
}

std::string DesktopBridge::CopiedNotice() {
  const std::string language = Platform::SystemLanguage();
  // Exact matches: any other language string gets the English notice.
  if (language == "zh-CN") return "已复制";
  if (language == "zh-TW") return "已複製";
  return "Copied";
}

void DesktopBridge::Share(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::ErrorS("platform: cannot share, clipboard refused the text: ", SDL_GetError());
    return;
  }
  // Reached only once the clipboard has taken the text, so the toast does not claim a copy that
  // failed.
  Platform::ShowToast(CopiedNotice());
}

void DesktopBridge::OpenOnPelto(const std::string& gameId) {
  Log::Info("call OpenOnPelto");
  const std::string page = Settings::Get(kPeltoPageEnvVar, "peltoPageUrl");
  const size_t slot = page.find("{0}");
  if (slot == std::string::npos) {
    Log::ErrorS("platform: no store page address with {0} set (", kPeltoPageEnvVar, " or ", Settings::kFile,
                " 'peltoPageUrl'); cannot open game '", gameId, "'");
    return;
  }
  std::string url = page;
  // The 3 is the length of "{0}": "game?id={0}" with id 42 becomes "game?id=42". The id is encoded
  // so that its characters cannot break the address.
  url.replace(slot, 3, UrlEncode(gameId));
  Platform::OpenURL(url);
}

bool DesktopBridge::HasDisplay() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The whole variable must equal the driver's name: "dummy" counts as asked for, a list such as
  // "x11,dummy" does not.
  return asked && name == asked;
}

}  // namespace eng
