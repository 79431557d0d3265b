#pragma once
// What the device around the game provides. For now only the settings a run can override
// before boot: the system language (the harness's `lang`) and the logical screen size the
// window and camera are built for.
#include <string>

namespace eng {

class Platform {
 public:
  // Empty means "ask the device".
  static void SetSystemLanguageOverride(std::string name) { languageOverride_ = std::move(name); }
  static const std::string& SystemLanguageOverride() { return languageOverride_; }

  // Logical screen size in pixels; the window scales and letterboxes to it.
  static void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  static int ScreenWidth() { return screenWidth_; }
  static int ScreenHeight() { return screenHeight_; }

 private:
  static inline std::string languageOverride_;
  static inline int screenWidth_ = 1280;
  static inline int screenHeight_ = 720;
};

}  // namespace eng
