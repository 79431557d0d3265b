// The gift-code service's two replies: whatever the body, each parser returns a record or an
// error (never throws, never crashes), a refusal reason is always given, and reading the same
// body twice gives the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/Log.hpp"
#include "shell/GCErrorData.hpp"
#include "shell/GCResponseData.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto ok = GCResponseData::Parse(body, error);
  if (!ok && error.empty()) __builtin_trap();
  std::string again;
  const auto ok2 = GCResponseData::Parse(body, again);
  if (ok.has_value() != ok2.has_value()) __builtin_trap();
  if (ok && (ok->content.name != ok2->content.name || ok->content.number != ok2->content.number ||
             ok->content_obj.size() != ok2->content_obj.size()))
    __builtin_trap();

  error.clear();
  const auto refusal = GCErrorData::Parse(body, error);
  if (!refusal && error.empty()) __builtin_trap();
  if (refusal) {
    const auto refusal2 = GCErrorData::Parse(body, again);
    if (!refusal2 || refusal2->message != refusal->message) __builtin_trap();
  }
  return 0;
}
