/*
 * Answers whether the player is steering by looking up each action's keys and controller button in
 * a table and asking the input system about them. Load fills the table from the defaults and then
 * the preferences, and the first Get does this before handing the table out. SetKey and SetPad
 * swap entries and save at once, so Held, Down and Up follow a rebind from their next call.
 * Swapping relies on no key or button standing in two places, which the defaults, Load and both
 * setters keep.
 */
#include "engine/input/InputBindings.hpp"

#include <algorithm>
#include <string>

#include "engine/input/InputSystem.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

namespace eng {

namespace {

constexpr size_t Index(InputAction a) { return static_cast<size_t>(a); }

std::string Joined(const std::vector<Key>& keys) {
  std::string out;
  for (Key k : keys) {
    if (!out.empty()) out += ',';
    out += KeyName(k);
  }
  return out;
}

// All or nothing: one unknown or unbindable name fails the whole list, and so does empty text. On
// false `out` may hold the keys read before the bad one, so the caller must not use it.
bool Split(std::string_view text, std::vector<Key>& out) {
  out.clear();
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const auto key = KeyFromName(text.substr(0, comma));
    if (!key || !InputBindings::CanBindKey(*key)) return false;
    out.push_back(*key);
    // Without the npos case, npos + 1 would wrap to 0 and the last name would be read again for
    // ever.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return !out.empty();
}

}  // namespace

// These names are part of the preference keys, so changing one cuts players off from the bindings
// they stored under it.
std::string_view InputBindings::ActionName(InputAction a) {
  switch (a) {
    case InputAction::WalkLeft: return "WalkLeft";
    case InputAction::WalkRight: return "WalkRight";
    case InputAction::Jump: return "Jump";
    case InputAction::Count: break;
  }
  return "?";
}

const InputBindings::Binding& InputBindings::Default(InputAction a) {
  // In the order of InputAction, which is the index.
  static const std::array<Binding, kInputActionCount> defaults = {
      Binding{{Key::Left, Key::A}, PadButton::DPadLeft},
      Binding{{Key::Right, Key::D}, PadButton::DPadRight},
      Binding{{Key::Space, Key::P, Key::W, Key::Up}, PadButton::A},
  };
  return defaults[std::min(Index(a), kInputActionCount - 1)];
}

InputBindings::InputBindings() {
  for (size_t i = 0; i < kInputActionCount; ++i) bindings_[i] = Default(static_cast<InputAction>(i));
}

InputBindings& InputBindings::Get() {
  static InputBindings bindings = [] {
    InputBindings b;
    b.Load();
    return b;
  }();
  return bindings;
}

Key InputBindings::PrimaryKey(InputAction a) const {
  const Binding& b = Of(a);
  return b.keys.empty() ? Key::Unknown : b.keys.front();
}

// Load applies this test to stored keys too, as SetKey does to new ones. Unknown must stay
// unbindable because SetKey uses it as a placeholder and then erases it everywhere.
bool InputBindings::CanBindKey(Key key) {
  return key != Key::Unknown && key != Key::Count && key != Key::Escape && key != Key::F11;
}

bool InputBindings::CanBindPad(PadButton button) {
  return button != PadButton::B && button != PadButton::Back && button != PadButton::Start &&
         button != PadButton::Guide && button != PadButton::Count;
}

// From the defaults, giving Jump the key A leaves Jump with A, P, W, Up and WalkLeft with Left,
// Space. Giving it W, which it already has, only reorders it to W, P, Space, Up. If the new key
// was bound nowhere, the old first key drops out of the table.
bool InputBindings::SetKey(InputAction a, Key key) {
  if (Index(a) >= kInputActionCount || !CanBindKey(key)) return false;
  std::vector<Key>& mine = bindings_[Index(a)].keys;
  if (mine.empty()) mine.push_back(Key::Unknown);
  const Key old = mine.front();
  if (old == key) return true;
  // Wherever the key is now, the key it replaces goes there.
  for (Binding& other : bindings_)
    for (Key& k : other.keys)
      if (k == key) k = old;
  // Set only after the loop, which would otherwise find the new key here and turn it back into the
  // old one.
  mine.front() = key;
  for (Binding& b : bindings_) std::erase(b.keys, Key::Unknown);
  Save();
  return true;
}

bool InputBindings::SetPad(InputAction a, PadButton button) {
  if (Index(a) >= kInputActionCount || !CanBindPad(button)) return false;
  const PadButton old = bindings_[Index(a)].pad;
  // Runs before the action gets its new button, for the same reason as in SetKey. From the
  // defaults, Jump taking DPadLeft hands A to WalkLeft.
  for (Binding& other : bindings_)
    if (other.pad == button) other.pad = old;
  bindings_[Index(a)].pad = button;
  Save();
  return true;
}

void InputBindings::ResetAll() {
  for (size_t i = 0; i < kInputActionCount; ++i) bindings_[i] = Default(static_cast<InputAction>(i));
  if (Prefs::IsOpen())
    for (size_t i = 0; i < kInputActionCount; ++i) {
      const std::string name(ActionName(static_cast<InputAction>(i)));
      Prefs::DeleteKey("bindKeys" + name);
      Prefs::DeleteKey("bindPad" + name);
    }
}

bool InputBindings::Held(InputAction a, const InputSystem* in) const {
  if (!in) return false;
  const Binding& b = Of(a);
  return std::any_of(b.keys.begin(), b.keys.end(), [in](Key k) { return in->GetKey(k); }) || in->GetPadButton(b.pad);
}

bool InputBindings::Down(InputAction a, const InputSystem* in) const {
  if (!in) return false;
  const Binding& b = Of(a);
  return std::any_of(b.keys.begin(), b.keys.end(), [in](Key k) { return in->GetKeyDown(k); }) ||
         in->GetPadButtonDown(b.pad);
}

// The keys and the button are asked separately and none cancels another, so this can be true while
// Held is true as well.
bool InputBindings::Up(InputAction a, const InputSystem* in) const {
  if (!in) return false;
  const Binding& b = Of(a);
  return std::any_of(b.keys.begin(), b.keys.end(), [in](Key k) { return in->GetKeyUp(k); }) ||
         in->GetPadButtonUp(b.pad);
}

void InputBindings::Load() {
  for (size_t i = 0; i < kInputActionCount; ++i) bindings_[i] = Default(static_cast<InputAction>(i));
  if (!Prefs::IsOpen()) return;
  // Filled in on a copy, so that a refusal below leaves the defaults set above untouched.
  std::array<Binding, kInputActionCount> read = bindings_;
  for (size_t i = 0; i < kInputActionCount; ++i) {
    const std::string name(ActionName(static_cast<InputAction>(i)));
    const std::string keys = Prefs::GetString("bindKeys" + name);
    const std::string pad = Prefs::GetString("bindPad" + name);
    std::vector<Key> parsed;
    if (!keys.empty()) {
      if (Split(keys, parsed))
        read[i].keys = parsed;
      else
        Log::ErrorS("bindings: ignored the stored keys of ", name, ": \"", keys, "\"");
    }
    PadButton button{};
    if (!pad.empty()) {
      if (kPadButtonNames.ValueOf(pad, button) && CanBindPad(button))
        read[i].pad = button;
      else
        Log::ErrorS("bindings: ignored the stored controller button of ", name, ": \"", pad, "\"");
    }
  }
  // A key or button on two places (a hand-edited file) would be lost on the next swap: the
  // whole stored set is then refused.
  std::vector<Key> seenKeys;
  std::vector<PadButton> seenPads;
  // The check covers defaults and stored values together. Say Space and A were swapped between
  // Jump and WalkLeft: if Jump's stored list is unreadable, its default Space meets the Space
  // stored for WalkLeft, and everything stored is refused.
  for (const Binding& b : read) {
    for (Key k : b.keys) {
      if (std::find(seenKeys.begin(), seenKeys.end(), k) != seenKeys.end()) {
        Log::Error("bindings: a key is bound twice in the preferences; the defaults are kept");
        return;
      }
      seenKeys.push_back(k);
    }
    if (std::find(seenPads.begin(), seenPads.end(), b.pad) != seenPads.end()) {
      Log::Error("bindings: a controller button is bound twice in the preferences; the defaults are kept");
      return;
    }
    seenPads.push_back(b.pad);
  }
  bindings_ = read;
}

void InputBindings::Save() const {
  if (!Prefs::IsOpen()) return;
  for (size_t i = 0; i < kInputActionCount; ++i) {
    const InputAction a = static_cast<InputAction>(i);
    const std::string name(ActionName(a));
    // An action at its defaults stores nothing, so it keeps following Default. The comparison
    // includes key order, and a difference in either keys or button writes both.
    if (Of(a) == Default(a)) {
      Prefs::DeleteKey("bindKeys" + name);
      Prefs::DeleteKey("bindPad" + name);
      continue;
    }
    Prefs::SetString("bindKeys" + name, Joined(Of(a).keys));
    Prefs::SetString("bindPad" + name, kPadButtonNames.NameOf(Of(a).pad));
  }
}

}  // namespace eng
