/*
 * Keeps the application's platform state in one process-wide struct and passes host requests on to
 * the installed bridge. Input is checked or normalised before it is stored or forwarded: addresses
 * by IsOpenableURL, language tags by NormalizeLanguage, frame rates by range. Notices go to the
 * bridge first and wait in a queue here only when it declines them; AdvanceToasts then ages that
 * queue from the front.
 */
#include "engine/platform/Platform.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <optional>

#include "engine/platform/Settings.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

// The defaults here are the start state, since Reset assigns a freshly built State over the old
// one. That also destroys the installed bridge.
struct State {
  std::unique_ptr<PlatformBridge> bridge;
  std::optional<std::string> languageOverride;
  std::deque<Toast> toasts;
  int screenWidth = 0;
  int screenHeight = 0;
  bool keepAwake = false;
  int targetFrameRate = 30;
};

// Built on first use, so a call made during another file's static initialisation still finds a
// constructed state.
State& S() {
  static State state;
  return state;
}

constexpr size_t kMaxURLLength = 2048;

char Lower(char c) {
  // The character functions are undefined for negative values, which a plain char can hold for
  // bytes above 127, hence the cast here and in the helpers below.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

bool IsAlpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// RFC 3986 unreserved and reserved characters, less '$' and '\'' which only shells care about.
bool IsPlainURLChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  constexpr std::string_view kAllowed = "-._~:/?#[]@!&()*+,;=%";
  return kAllowed.find(c) != std::string_view::npos;
}

bool AllAlpha(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsAlpha);
}

}  // namespace

std::string PlatformBridge::Setting(std::string_view key) {
  return Settings::FromFile(key);
}

void Platform::SetBridge(std::unique_ptr<PlatformBridge> bridge) {
  S().bridge = std::move(bridge);
}

PlatformBridge& Platform::Bridge() {
  // A reference to the stored pointer, so the headless default made on first use is kept and later
  // calls get the same object. The reference handed out lasts until SetBridge or Reset replaces
  // the bridge.
  auto& bridge = S().bridge;
  if (!bridge) bridge = MakePlatformBridge(BridgeMode::Headless);
  return *bridge;
}

void Platform::Reset() {
  S() = State{};
}

bool Platform::IsOpenableURL(std::string_view url) {
  if (url.empty() || url.size() > kMaxURLLength) return false;
  for (size_t i = 0; i < url.size(); ++i) {
    if (!IsPlainURLChar(url[i])) return false;
    // A percent sign needs two hex digits after it. In "a%20b" the sign is at 1 and 1 + 2 is below
    // the size 5, so it passes; "a%2" ends too early and fails before anything past the end is
    // read.
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = LowerCopy(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    // Needs a host: "https://" alone, or "http:example.com", is not a web address.
    return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
  }
  if (scheme == "mailto") return rest.find('@') != std::string_view::npos;
  if (scheme == "market") return rest.starts_with("//") && rest.size() > 2;
  return false;
}

bool Platform::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::ErrorS("platform: refused to open '", url, "': not an http, https, mailto or market link");
    return false;
  }
  Bridge().OpenURL(url);
  return true;
}

void Platform::Quit() {
  if (Engine* engine = Engine::Instance()) {
    Log::Info("platform: quit requested");
    engine->RequestQuit();
  } else {
    Log::Error("platform: quit requested with no engine running");
  }
}

void Platform::SetScreenSize(int width, int height) {
  S().screenWidth = std::max(0, width);
  S().screenHeight = std::max(0, height);
}
int Platform::ScreenWidth() {
  return S().screenWidth;
}
int Platform::ScreenHeight() {
  return S().screenHeight;
}

std::string Platform::NormalizeLanguage(std::string_view tag) {
  struct Named {
    std::string_view name;
    std::string_view language;
  };
  static constexpr std::array<Named, 5> kNamed = {{{"chinese", "zh-CN"},
                                                   {"chinesesimplified", "zh-CN"},
                                                   {"chineset", "zh-TW"},
                                                   {"chinesetraditional", "zh-TW"},
                                                   {"english", "en"}}};
  // The fixed names are tried before the tag is split, because "chineset" is too long to pass as a
  // language code below.
  const std::string lower = LowerCopy(tag);
  for (const Named& n : kNamed)
    if (lower == n.name) return std::string(n.language);

  // OS forms: "zh_TW.UTF-8", "zh-Hant-HK", "en-US", "fr", "sr@latin".
  std::string_view rest = lower;
  // Drops the encoding or variant first: "zh_tw.utf-8" becomes "zh_tw". With neither mark present,
  // substr takes the whole tag.
  rest = rest.substr(0, rest.find_first_of(".@"));
  std::string language, script, region;
  size_t part = 0;
  while (!rest.empty()) {
    const size_t cut = rest.find_first_of("-_");
    const std::string_view piece = rest.substr(0, cut);
    // The last piece has no separator after it. Adding 1 to npos would wrap to 0 and hand back the
    // same text, so the loop would never end.
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (part++ == 0) {
      // The first piece must be a two or three letter code. "C" or "POSIX" gives an empty result,
      // which makes SystemLanguage try the next locale.
      if (piece.size() < 2 || piece.size() > 3 || !AllAlpha(piece)) return {};
      language = piece;
    } else if (piece.size() == 4 && AllAlpha(piece) && script.empty() && region.empty()) {
      script = piece;
    } else if (piece.size() == 2 && AllAlpha(piece) && region.empty()) {
      region = piece;
    }
  }
  if (language.empty()) return {};
  // "zh-hant-hk" gives script "hant" and so zh-TW; "zh_hk" has no script and its region gives
  // zh-TW; plain "zh" has neither and falls to zh-CN.
  if (language == "zh") {
    // A script, when named, says it outright; otherwise the region decides.
    const bool traditional =
        script.empty() ? (region == "tw" || region == "hk" || region == "mo") : script == "hant";
    return traditional ? "zh-TW" : "zh-CN";
  }
  return language;
}

std::string Platform::SystemLanguage() {
  if (S().languageOverride) return *S().languageOverride;
  for (const std::string& locale : Bridge().PreferredLocales())
    if (std::string language = NormalizeLanguage(locale); !language.empty()) return language;
  return "en";
}

bool Platform::SetSystemLanguageOverride(std::string_view name) {
  if (name.empty()) {
    S().languageOverride.reset();
    return true;
  }
  // Normalised before anything is stored, so a refused name leaves the earlier override in force.
  std::string language = NormalizeLanguage(name);
  if (language.empty()) {
    Log::ErrorS("platform: unknown language '", name, "'");
    return false;
  }
  S().languageOverride = std::move(language);
  return true;
}

void Platform::KeepAwake(bool on) {
  S().keepAwake = on;
  Bridge().KeepAwake(on);
}
bool Platform::KeepingAwake() {
  return S().keepAwake;
}

void Platform::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond < 1 || framesPerSecond > 240) {
    Log::ErrorS("platform: frame rate ", framesPerSecond, " refused, keeping ", S().targetFrameRate);
    return;
  }
  S().targetFrameRate = framesPerSecond;
}
int Platform::TargetFrameRate() {
  return S().targetFrameRate;
}

void Platform::ShowToast(const std::string& text, float seconds) {
  if (text.empty()) return;
  // Written as a negation so that NaN, for which every comparison is false, also gets the default
  // duration.
  if (!(seconds > 0)) seconds = kToastShort;
  // A notice the bridge shows itself never enters the queue, so ActiveToast does not report it.
  if (Bridge().ShowNativeToast(text, seconds)) return;
  auto& toasts = S().toasts;
  if (toasts.size() >= kMaxQueuedToasts) {
    Log::ErrorS("platform: toast dropped, ", kMaxQueuedToasts, " already waiting: ", text);
    return;
  }
  toasts.push_back({text, seconds});
}

// The pointer survives further ShowToast calls, as appending to a deque does not move its
// elements, but not the AdvanceToasts step that removes the notice, nor a Reset.
const Toast* Platform::ActiveToast() {
  const auto& toasts = S().toasts;
  return toasts.empty() ? nullptr : &toasts.front();
}

void Platform::AdvanceToasts(float dt) {
  auto& toasts = S().toasts;
  // Time left over when one notice ends counts against the next, so a queue lasts the sum of
  // its durations whatever the frame times. Float steps leave crumbs: a notice within 0.1 ms
  // of its end is over.
  constexpr float kSlack = 1e-4f;  // seconds
  // With 2.0 and 3.5 seconds queued, a step of 2.5 removes the first, leaves 0.5 and cuts the
  // second to 3.0. The slack can make the remainder slightly negative, which ends the loop.
  while (dt > 0 && !toasts.empty()) {
    Toast& front = toasts.front();
    if (front.remaining > dt + kSlack) {
      front.remaining -= dt;
      return;
    }
    dt -= front.remaining;
    toasts.pop_front();
  }
}

size_t Platform::QueuedToasts() {
  return S().toasts.size();
}

}  // namespace eng
