#pragma once
// The gift-code service's reply to a redemption it accepted (HTTP 200), read strictly: the body
// must be a JSON object, and every key it carries must hold its own kind of value. Keys the
// service leaves out keep their defaults; keys it adds are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GCResponseContent {
  std::string name;  // the reward's name
  int number = 0;    // its amount
};

struct GCResponseData {
  std::string activity_id;
  std::string nonce_str;
  int64_t timestamp = 0;
  GCResponseContent content;
  std::vector<GCResponseContent> content_obj;
  std::string sign;
  std::string c_sign;
  int error = 0;
  bool success = false;

  // The record, or none with the reason in `error` (never the body itself: it may be large).
  static std::optional<GCResponseData> Parse(std::string_view body, std::string& error);
};
