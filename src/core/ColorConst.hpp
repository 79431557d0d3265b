#pragma once
// Colour tags for rich text. GREEN, BLUE and BLACK carry red 01, not 00, as the art was made.
struct ColorConst {
  static constexpr const char* RED = "[FF0000]";
  static constexpr const char* GREEN = "[01FF00]";
  static constexpr const char* BLUE = "[0100FF]";
  static constexpr const char* WHITE = "[FFFFFF]";
  static constexpr const char* BLACK = "[010000]";
  static constexpr const char* GRAY = "[888888]";
  static constexpr const char* BROWN = "[3F2A11]";
  static constexpr const char* YELLOW = "[FFFF00]";
  static constexpr const char* MIDDLE_YELLOW = "[F3BF6A]";
  static constexpr const char* EASY_YELLOW = "[F8E1B5]";
  static constexpr const char* BROWN_YELLOW = "[FFD800]";
};
