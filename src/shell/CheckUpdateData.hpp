#pragma once
// The forced-update check against the publisher's game-action endpoint: the signed request,
// the reply record and the decision, as plain functions so they can be tested and fuzzed
// without a scene.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Web.hpp"

struct CheckUpdateResultData {
  std::string msg;
  std::string download_url;
  std::string force_update;  // "-1" none, "1" forced, "2" optional
  std::string tiptxt;        // empty: the dialog's own text
  std::string last_client_version;  // dotted; only the last part is compared
};

struct CheckUpdateData {
  std::string code;  // "100" when the store answered the query
  std::optional<CheckUpdateResultData> result;
};

namespace check_update {

// Lower-case hex MD5 of "#" gameid "&" key "*" ts "|".
std::string Signature(std::string_view gameId, std::string_view key, std::string_view ts);

// Seconds from 1970-01-01 08:00:00 to the moment, both on the local clock, rounded; the
// argument is milliseconds since 1970-01-01 00:00 on the local clock.
int64_t TimestampFromLocalMillis(int64_t localMillis);
// Milliseconds since 1970-01-01 00:00 on this device's local clock.
int64_t LocalMillisNow();

// The form of the request, in the order the endpoint expects; the token is marked secret.
std::vector<eng::WebField> RequestFields(const std::string& gameId, const std::string& key, int64_t ts);

// Reads a reply body. Strict: the body must be one JSON object; "code" and every known key of
// "result" must be strings and "result" an object when present. Unknown keys are ignored (the
// store adds fields). Null with a reason in `error` when the body is no such record.
std::optional<CheckUpdateData> ReadReply(std::string_view body, std::string& error);

// The last dotted part as a decimal integer; 0 when it is not one.
int LastVersionPart(std::string_view dotted);

// Whether the reply asks for the dialog for a build of version `curVersion`.
bool NeedsDialog(const CheckUpdateData& data, int curVersion);

}  // namespace check_update
