#pragma once
// The gift-code service's refusal (any status but 200), read as strictly as the success reply.
#include <optional>
#include <string>
#include <string_view>

struct GCErrorInfo {
  std::string dev_message;
  std::string hint;
};

struct GCErrorData {
  std::string error;    // the service's error code
  std::string message;  // text for the player
  GCErrorInfo info;

  static std::optional<GCErrorData> Parse(std::string_view body, std::string& error);
};
