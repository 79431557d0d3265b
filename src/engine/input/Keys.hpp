#pragma once
// Keyboard keys and game-controller buttons as the game names them. The values are our own, so
// game code never sees SDL; the input system maps them to and from SDL scancodes.
#include <optional>
#include <string_view>

#include "engine/data/EnumTable.hpp"

namespace eng {

enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Left, Right, Up, Down,
  Space, Return, Escape, Backspace, Tab, Delete, Home, End,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// In value order; Key::Count is a bound, not a key, and has no name.
inline constexpr auto kKeyNames = MakeEnumTable<Key>(
    "Key",
    {{"Unknown", Key::Unknown}, {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E},
     {"F", Key::F}, {"G", Key::G}, {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L},
     {"M", Key::M}, {"N", Key::N}, {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R}, {"S", Key::S},
     {"T", Key::T}, {"U", Key::U}, {"V", Key::V}, {"W", Key::W}, {"X", Key::X}, {"Y", Key::Y}, {"Z", Key::Z},
     {"0", Key::Num0}, {"1", Key::Num1}, {"2", Key::Num2}, {"3", Key::Num3}, {"4", Key::Num4},
     {"5", Key::Num5}, {"6", Key::Num6}, {"7", Key::Num7}, {"8", Key::Num8}, {"9", Key::Num9},
     {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down}, {"Space", Key::Space},
     {"Return", Key::Return}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
     {"Delete", Key::Delete}, {"Home", Key::Home}, {"End", Key::End}, {"LeftShift", Key::LeftShift},
     {"RightShift", Key::RightShift}, {"LeftCtrl", Key::LeftCtrl}, {"RightCtrl", Key::RightCtrl},
     {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt}, {"F1", Key::F1}, {"F2", Key::F2},
     {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8},
     {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12}});
static_assert(kKeyNames.entries.size() == static_cast<size_t>(Key::Count), "every key has a name");
constexpr const auto& EnumNames(Key) {
  return kKeyNames;
}

// "Left", "Space", "A", "F11", "0"... (case-insensitive); nullopt for names we do not know.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};

inline constexpr auto kPadButtonNames = MakeEnumTable<PadButton>(
    "PadButton",
    {{"A", PadButton::A}, {"B", PadButton::B}, {"X", PadButton::X}, {"Y", PadButton::Y},
     {"Back", PadButton::Back}, {"Guide", PadButton::Guide}, {"Start", PadButton::Start},
     {"LeftStick", PadButton::LeftStick}, {"RightStick", PadButton::RightStick},
     {"LeftShoulder", PadButton::LeftShoulder}, {"RightShoulder", PadButton::RightShoulder},
     {"DPadUp", PadButton::DPadUp}, {"DPadDown", PadButton::DPadDown}, {"DPadLeft", PadButton::DPadLeft},
     {"DPadRight", PadButton::DPadRight}});
constexpr const auto& EnumNames(PadButton) {
  return kPadButtonNames;
}

// Mouse buttons as GetMouseButton numbers them.
enum MouseButton { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2, kMouseButtonCount = 3 };

}  // namespace eng
