// Language files: any bytes give a table, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> duplicates;
  auto table = Localization::ParseLanguageText(text, &duplicates);
  // Every key the reader kept is found again in a second read of the same text.
  auto again = Localization::ParseLanguageText(text);
  if (again != table) __builtin_trap();
  return 0;
}
