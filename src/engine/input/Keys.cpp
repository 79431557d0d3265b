#include "engine/input/Keys.hpp"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down", "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Home",
    "End", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  if (SameIgnoringCase(name, "Enter")) return Key::Return;
  if (SameIgnoringCase(name, "Esc")) return Key::Escape;
  for (size_t i = 1; i < kNames.size(); ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace eng
