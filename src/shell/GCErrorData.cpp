/*
 * Fills a refusal record through gc_json::ParseReply, which turns the throw for a wrong-typed key
 * into nullopt plus a reason; absent or null keys leave their strings empty.
 */
#include "shell/GCErrorData.hpp"

#include "shell/GCReplyJson.hpp"

std::optional<GCErrorData> GCErrorData::Parse(std::string_view body, std::string& error) {
  return gc_json::ParseReply<GCErrorData>(body, error, [](const nlohmann::json& j, GCErrorData& d) {
    gc_json::Read(j, "error", d.error);
    gc_json::Read(j, "message", d.message);
    if (const auto* info = gc_json::Object(j, "info")) {
      gc_json::Read(*info, "dev_message", d.info.dev_message);
      gc_json::Read(*info, "hint", d.info.hint);
    }
  });
}
