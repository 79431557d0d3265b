/*
 * Builds the signed fields of the version request, reads the JSON reply and decides whether the
 * update dialog is due. RequestFields signs the game id, key and timestamp through Signature.
 * ReadReply turns the body into CheckUpdateData or an error text, and NeedsDialog compares its
 * last version part with the running version. The functions share no state.
 */
#include "shell/CheckUpdateData.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/services/Digest.hpp"

namespace check_update {

// The order and the four separators are part of the hashed text: id 7, key k and stamp 5 give
// "#7&k*5|".
std::string Signature(std::string_view gameId, std::string_view key, std::string_view ts) {
  std::string text;
  text.reserve(gameId.size() + key.size() + ts.size() + 4);
  text += '#';
  text += gameId;
  text += '&';
  text += key;
  text += '*';
  text += ts;
  text += '|';
  return eng::Md5Hex(text);
}

int64_t TimestampFromLocalMillis(int64_t localMillis) {
  constexpr int64_t kEightHoursMs = 8LL * 3600 * 1000;
  // Rounds to the nearest second, halves away from zero: 28801500 leaves 1500 ms and gives 2.
  return static_cast<int64_t>(std::llround(static_cast<double>(localMillis - kEightHoursMs) / 1000.0));
}

int64_t LocalMillisNow() {
  using namespace std::chrono;
  const int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds east of UTC, so a zone one hour ahead adds 3600000 ms.
  return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

std::vector<eng::WebField> RequestFields(const std::string& gameId, const std::string& key, int64_t ts) {
  // The same text is sent as "ts" and hashed into the token, so the two cannot differ.
  const std::string stamp = std::to_string(ts);
  return {{"gameid", gameId}, {"ac", "readgameversion"}, {"ts", stamp}, {"token", Signature(gameId, key, stamp), true}};
}

namespace {

// A missing key is no error and leaves out as it was; a value of another type, null included,
// fails the whole reply.
bool ReadString(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) {
    error = std::string("'") + key + "' is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<CheckUpdateData> ReadReply(std::string_view body, std::string& error) {
  // With exceptions turned off, bad input gives a discarded value, which is tested next.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  CheckUpdateData data;
  if (!ReadString(doc, "code", data.code, error)) return std::nullopt;
  const auto result = doc.find("result");
  // A reply without a result is valid; NeedsDialog then answers false.
  if (result == doc.end() || result->is_null()) return data;
  if (!result->is_object()) {
    error = "'result' is not an object";
    return std::nullopt;
  }
  CheckUpdateResultData r;
  if (!ReadString(*result, "msg", r.msg, error) || !ReadString(*result, "download_url", r.download_url, error) ||
      !ReadString(*result, "force_update", r.force_update, error) ||
      !ReadString(*result, "tiptxt", r.tiptxt, error) ||
      !ReadString(*result, "last_client_version", r.last_client_version, error))
    return std::nullopt;
  data.result = std::move(r);
  return data;
}

int LastVersionPart(std::string_view dotted) {
  const size_t dot = dotted.rfind('.');
  std::string_view last = dot == std::string_view::npos ? dotted : dotted.substr(dot + 1);
  // from_chars takes no leading plus sign, so it is cut off: "1.0.+12" gives 12.
  if (!last.empty() && last.front() == '+') last.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), value);
  // The whole part must be a number that fits an int. "1.2.3b", "1.2." and an overflowing part all
  // give 0.
  if (last.empty() || ec != std::errc() || end != last.data() + last.size()) return 0;
  return value;
}

bool NeedsDialog(const CheckUpdateData& data, int curVersion) {
  if (!data.result || data.code != "100" || data.result->force_update == "-1") return false;
  // Only the last part counts: version 12 against "1.0.13" asks for the dialog, 13 does not.
  return curVersion < LastVersionPart(data.result->last_client_version);
}

}  // namespace check_update
