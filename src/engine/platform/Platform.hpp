#pragma once
// Application services for game code: open a URL, quit, screen size, system language, keep
// the screen awake, short notices (toasts), and which platform this is. A static facade over
// the installed PlatformBridge. Main thread only; callbacks from other threads post to
// MainQueue first.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PlatformBridge.hpp"
#include "engine/scene/Engine.hpp"

namespace eng {

struct Toast {
  std::string text;
  float remaining = 0;  // seconds of game time left on screen
};

class Platform {
 public:
  static constexpr float kToastShort = 2.0f;  // seconds
  static constexpr float kToastLong = 3.5f;
  static constexpr size_t kMaxQueuedToasts = 8;

  // Replaces the bridge. Until one is set, this platform's bridge answers headless, so tests
  // and tools never open a browser by accident.
  static void SetBridge(std::unique_ptr<PlatformBridge> bridge);
  static PlatformBridge& Bridge();
  // Back to the start state: default bridge, no language override, no toasts, no screen size.
  static void Reset();

  static std::string Name() { return Bridge().Name(); }
  static bool IsMobile() { return Bridge().IsMobile(); }

  // Addresses may come from data or the network, so only http, https, mailto and market links
  // are passed on, and only when every character is a plain URL character (no spaces, quotes,
  // '$', '`', '\\' or control characters). Anything else is refused with a log line.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableURL(std::string_view url);

  // Asks the frame loop to end after the current frame.
  static void Quit();

  // The window's logical size in pixels, set by the renderer.
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();

  // The user's language as a lower-case language code, with Chinese always split by script:
  // "zh-CN" (simplified) or "zh-TW" (traditional, also for Hong Kong and Macau); every other
  // language is the bare code ("en", "fr", "ja"). "en" when the OS names nothing usable.
  static std::string SystemLanguage();
  // For the harness: "Chinese", "ChineseT" (or "ChineseTraditional"), "English", or a locale
  // such as "fr_FR". Empty clears the override. False (logged, nothing changed) for a name
  // that is neither.
  static bool SetSystemLanguageOverride(std::string_view name);
  // The form SystemLanguage returns for an OS locale or harness name; empty if unusable.
  static std::string NormalizeLanguage(std::string_view tag);

  static void KeepAwake(bool on);
  static bool KeepingAwake();

  // Frames per second the windowed loop paces itself to (30 until the game asks); 1..240.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  // Queued notices, shown one after another, each for `seconds` of game time.
  static void ShowToast(const std::string& text, float seconds = kToastShort);
  // The notice to draw now, or null.
  static const Toast* ActiveToast();
  static void AdvanceToasts(float dt);
  static size_t QueuedToasts();
};

// Ages the toasts by each frame's game time; the app adds it once next to the renderer. When
// the engine goes, the screen's sleep setting is given back to the system.
class PlatformSystem : public EngineSystem {
 public:
  ~PlatformSystem() override {
    if (Platform::KeepingAwake()) Platform::KeepAwake(false);
  }
  void BeginFrame() override { Platform::AdvanceToasts(Time::Delta()); }
};

}  // namespace eng
