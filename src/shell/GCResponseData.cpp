/*
 * Maps a success body onto GCResponseData. The lambda fills a fresh record key by key, and the
 * first key that does not fit throws out of it, so ParseReply returns nothing rather than a
 * half-filled record.
 */
#include "shell/GCResponseData.hpp"

#include "shell/GCReplyJson.hpp"

namespace {
GCResponseContent ReadContent(const nlohmann::json& obj) {
  GCResponseContent c;
  gc_json::Read(obj, "name", c.name);
  gc_json::ReadInt(obj, "number", c.number);
  return c;
}
}  // namespace

std::optional<GCResponseData> GCResponseData::Parse(std::string_view body, std::string& error) {
  return gc_json::ParseReply<GCResponseData>(body, error, [](const nlohmann::json& j, GCResponseData& d) {
    gc_json::Read(j, "activity_id", d.activity_id);
    gc_json::Read(j, "nonce_str", d.nonce_str);
    gc_json::ReadInt(j, "timestamp", d.timestamp);
    if (const auto* c = gc_json::Object(j, "content")) d.content = ReadContent(*c);
    // An absent key, a null and an empty array all leave the list empty. A single element that is
    // no object, null included, refuses the whole reply.
    if (const auto* list = gc_json::Member(j, "content_obj")) {
      if (!list->is_array()) throw gc_json::BadReply("\"content_obj\" is not an array");
      for (const auto& item : *list) {
        if (!item.is_object()) throw gc_json::BadReply("\"content_obj\" holds a non-object");
        d.content_obj.push_back(ReadContent(item));
      }
    }
    gc_json::Read(j, "sign", d.sign);
    gc_json::Read(j, "c_sign", d.c_sign);
    gc_json::ReadInt(j, "error", d.error);
    gc_json::Read(j, "success", d.success);
  });
}
