/*
 * Maps key names to Key values and back through the kKeyNames table, ignoring ASCII case when
 * reading a name.
 */
#include "engine/input/Keys.hpp"

#include <cctype>
#include <string>

namespace eng {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // Two aliases the table lacks: it spells these keys "Return" and "Escape".
  if (SameIgnoringCase(name, "Enter")) return Key::Return;
  if (SameIgnoringCase(name, "Esc")) return Key::Escape;
  // The Unknown entry is skipped, so the text "unknown" gives nullopt.
  for (auto& e : kKeyNames.entries)
    if (e.value != Key::Unknown && SameIgnoringCase(name, e.name)) return e.value;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  return EnumName(key, "Unknown");
}

}  // namespace eng
