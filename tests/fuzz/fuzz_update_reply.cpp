// libFuzzer target: the start-up update check's reply parser and decision. A hostile body must
// come back as a reason, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/CheckUpdateData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto reply = check_update::ReadReply(body, error)) {
    (void)check_update::NeedsDialog(*reply, 0);
    if (reply->result) (void)check_update::LastVersionPart(reply->result->last_client_version);
  }
  return 0;
}
