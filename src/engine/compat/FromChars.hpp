#pragma once

// std::from_chars for floating point, which the browser build's C++ library (libc++ 13) lacks:
// there the header-only fast_float library gives the same rules (no locale, no leading blanks,
// the whole shortest-round-trip grammar), so a number reads the same in both builds.

#include <charconv>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#include <fast_float/fast_float.h>
#endif

namespace eng {

struct FloatChars {
  const char* ptr;
  std::errc ec;
};

inline FloatChars FloatFromChars(const char* first, const char* last, float& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  const auto r = fast_float::from_chars(first, last, out);
#else
  const auto r = std::from_chars(first, last, out);
#endif
  return {r.ptr, r.ec};
}

}  // namespace eng
