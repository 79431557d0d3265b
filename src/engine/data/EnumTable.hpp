#pragma once
// An enum's names, written once beside the enum. The template loader reads them through the
// type registry and the enum's own name function reads the same table, so the two never drift.
//
//   enum class EDoor { Closed, Open };
//   inline constexpr auto kEDoorNames = eng::MakeEnumTable<EDoor>("EDoor", {{"Closed", EDoor::Closed},
//                                                                          {"Open", EDoor::Open}});
//   constexpr const auto& EnumNames(EDoor) { return kEDoorNames; }   // found by argument lookup
#include <array>
#include <cstddef>
#include <string_view>

namespace eng {

template <typename E>
struct EnumEntry {
  const char* name;
  E value;
};

template <typename E, size_t N>
struct EnumTable {
  const char* typeName;
  std::array<EnumEntry<E>, N> entries;

  constexpr const char* NameOf(E v) const {
    for (auto& e : entries)
      if (e.value == v) return e.name;
    return nullptr;
  }
  constexpr bool ValueOf(std::string_view n, E& out) const {
    for (auto& e : entries)
      if (n == e.name) {
        out = e.value;
        return true;
      }
    return false;
  }
};

template <typename E, size_t N>
constexpr EnumTable<E, N> MakeEnumTable(const char* typeName, const EnumEntry<E> (&entries)[N]) {
  EnumTable<E, N> t{typeName, {}};
  for (size_t i = 0; i < N; ++i) t.entries[i] = entries[i];
  return t;
}

template <typename E>
concept NamedEnum = requires(E e) {
  EnumNames(e).NameOf(e);
};

// The enumerator's name, or `fallback` for a value the table does not list.
template <NamedEnum E>
constexpr const char* EnumName(E v, const char* fallback = "?") {
  const char* n = EnumNames(v).NameOf(v);
  return n ? n : fallback;
}

}  // namespace eng
