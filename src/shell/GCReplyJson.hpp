#pragma once
// Strict readers shared by the two gift-code reply records: a key that is present must hold the
// kind of value its field has, or the whole reply is refused with the key named.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace gc_json {

struct BadReply : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline const nlohmann::json* Member(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

inline void Read(const nlohmann::json& obj, const char* key, std::string& out) {
  if (const auto* v = Member(obj, key)) {
    if (!v->is_string()) throw BadReply(std::string("\"") + key + "\" is not a string");
    out = v->get<std::string>();
  }
}

template <typename Int>
void ReadInt(const nlohmann::json& obj, const char* key, Int& out) {
  if (const auto* v = Member(obj, key)) {
    if (!v->is_number_integer()) throw BadReply(std::string("\"") + key + "\" is not an integer");
    // Out-of-range numbers are refused rather than wrapped.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<Int>::max())
                                : (v->get<int64_t>() < std::numeric_limits<Int>::min() ||
                                   v->get<int64_t>() > std::numeric_limits<Int>::max()))
      throw BadReply(std::string("\"") + key + "\" is out of range");
    out = static_cast<Int>(v->is_number_unsigned() ? static_cast<int64_t>(v->get<uint64_t>()) : v->get<int64_t>());
  }
}

inline void Read(const nlohmann::json& obj, const char* key, bool& out) {
  if (const auto* v = Member(obj, key)) {
    if (!v->is_boolean()) throw BadReply(std::string("\"") + key + "\" is not a bool");
    out = v->get<bool>();
  }
}

inline const nlohmann::json* Object(const nlohmann::json& obj, const char* key) {
  const auto* v = Member(obj, key);
  if (v && !v->is_object()) throw BadReply(std::string("\"") + key + "\" is not an object");
  return v;
}

// Parses `body` as one JSON object; throws BadReply otherwise.
inline nlohmann::json ParseObject(std::string_view body) {
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) throw BadReply("not JSON");
  if (!j.is_object()) throw BadReply("not a JSON object");
  return j;
}

// A record read from `body` by `read(object, record)`; nothing, with the reason in `error`, when
// the body is no JSON object or a key does not fit.
template <typename T, typename ReadFn>
std::optional<T> ParseReply(std::string_view body, std::string& error, ReadFn read) {
  try {
    const nlohmann::json j = ParseObject(body);
    T d;
    read(j, d);
    return d;
  } catch (const BadReply& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace gc_json
