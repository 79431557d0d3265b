#pragma once
// Keyboard keys and game-controller buttons as the game names them. The values are our own, so
// game code never sees SDL; the input system maps them to and from SDL scancodes.
#include <optional>
#include <string_view>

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

// "Left", "Space", "A", "F11", "0"... (case-insensitive); nullopt for names we do not know.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};

// Mouse buttons as GetMouseButton numbers them.
enum MouseButton { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2, kMouseButtonCount = 3 };

}  // namespace eng
