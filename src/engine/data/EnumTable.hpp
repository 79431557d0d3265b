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

namespace detail {

// Parsing of a stringified enumerator list "A = 0, B, C = 7" at compile time, for
// SHEEPISH_ENUM below. Values are decimal integer literals (optionally negative); an
// enumerator without one follows the one before it, as in C++.
constexpr bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr size_t CountEnumerators(std::string_view list) {
  size_t n = 0;
  bool any = false;
  for (char c : list) {
    if (c == ',') {
      if (any) ++n;
      any = false;
    } else if (IsNameChar(c)) {
      any = true;
    }
  }
  return n + (any ? 1 : 0);  // a trailing comma adds no enumerator
}

inline constexpr size_t kMaxEnumNameLength = 47;

template <size_t N>
struct ParsedEnum {
  std::array<std::array<char, kMaxEnumNameLength + 1>, N> names{};
  std::array<long long, N> values{};
};

template <size_t N>
constexpr ParsedEnum<N> ParseEnumerators(std::string_view list) {
  ParsedEnum<N> out;
  size_t i = 0, at = 0;
  long long next = 0;
  while (i < N) {
    while (at < list.size() && !IsNameChar(list[at])) ++at;
    size_t len = 0;
    while (at < list.size() && IsNameChar(list[at])) {
      if (len >= kMaxEnumNameLength) throw "enumerator name too long";
      out.names[i][len++] = list[at++];
    }
    while (at < list.size() && list[at] == ' ') ++at;
    long long value = next;
    if (at < list.size() && list[at] == '=') {
      ++at;
      while (at < list.size() && list[at] == ' ') ++at;
      bool negative = at < list.size() && list[at] == '-';
      if (negative) ++at;
      if (at >= list.size() || list[at] < '0' || list[at] > '9') throw "enumerator value must be a decimal literal";
      value = 0;
      while (at < list.size() && list[at] >= '0' && list[at] <= '9') value = value * 10 + (list[at++] - '0');
      if (negative) value = -value;
    }
    out.values[i] = value;
    next = value + 1;
    while (at < list.size() && list[at] != ',') ++at;
    ++i;
  }
  return out;
}

// The names live in the parsed list's own storage, so the table points at it.
template <typename E, size_t N, const ParsedEnum<N>& P>
constexpr EnumTable<E, N> TableOf(const char* typeName) {
  EnumTable<E, N> t{typeName, {}};
  for (size_t k = 0; k < N; ++k) t.entries[k] = {P.names[k].data(), static_cast<E>(P.values[k])};
  return t;
}

}  // namespace detail

// Declares `enum class Name : Underlying { ... }` together with its name table, so the names are
// written exactly once. Enumerator values must be decimal literals; comments may sit between them.
//   SHEEPISH_ENUM(EDirection, int32_t, TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, None = 4);
#define SHEEPISH_ENUM(Name, Underlying, ...)                                                                \
  enum class Name : Underlying { __VA_ARGS__ };                                                             \
  inline constexpr auto k##Name##Parsed =                                                                   \
      ::eng::detail::ParseEnumerators<::eng::detail::CountEnumerators(#__VA_ARGS__)>(#__VA_ARGS__);         \
  inline constexpr auto k##Name##Names =                                                                    \
      ::eng::detail::TableOf<Name, ::eng::detail::CountEnumerators(#__VA_ARGS__), k##Name##Parsed>(#Name); \
  constexpr const auto& EnumNames(Name) { return k##Name##Names; }                                          \
  static_assert(true, "")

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
