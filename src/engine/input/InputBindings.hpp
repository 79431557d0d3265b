#pragma once
// The keys and controller buttons the player steers with, rebindable and kept in the
// preferences. Each action has its keys in order (the first is the one the controls screen
// shows and changes; the rest are the usual alternatives) and one controller button; the
// controller's stick always walks too.
//
// Rebinding never loses a binding: a key (or button) that another action, or another place of
// the same action, already has is swapped with the one it replaces. Keys the menus and the window
// live by (Escape, F11) and the controller's back, start and guide buttons cannot be bound.
#include <array>
#include <string_view>
#include <vector>

#include "engine/input/Keys.hpp"

namespace eng {

class InputSystem;

enum class InputAction { WalkLeft, WalkRight, Jump, Count };
inline constexpr size_t kInputActionCount = static_cast<size_t>(InputAction::Count);

class InputBindings {
 public:
  struct Binding {
    std::vector<Key> keys;
    PadButton pad = PadButton::A;
    bool operator==(const Binding&) const = default;
  };

  // The process's bindings, read from the preferences the first time they are asked for.
  static InputBindings& Get();

  static const Binding& Default(InputAction a);
  const Binding& Of(InputAction a) const { return bindings_[static_cast<size_t>(a)]; }
  Key PrimaryKey(InputAction a) const;
  PadButton Pad(InputAction a) const { return Of(a).pad; }

  // The action's first key becomes `key`; false (nothing changed) for a key that cannot be bound.
  bool SetKey(InputAction a, Key key);
  bool SetPad(InputAction a, PadButton button);
  void ResetAll();

  static bool CanBindKey(Key key);
  static bool CanBindPad(PadButton button);

  // Read through the input system (false without one).
  bool Held(InputAction a, const InputSystem* in) const;
  bool Down(InputAction a, const InputSystem* in) const;
  bool Up(InputAction a, const InputSystem* in) const;

  // Back to the defaults, then the preferences: "bindKeys<Action>" (key names, comma separated) and "bindPad<Action>". A stored
  // list that does not read back as a whole (an unknown name, a key bound twice) is ignored,
  // leaving that action's defaults.
  void Load();
  void Save() const;
  static std::string_view ActionName(InputAction a);

 private:
  InputBindings();
  std::array<Binding, kInputActionCount> bindings_;
};

}  // namespace eng
