/*
 * Takes a gift code through one redemption. UseGiftCode stamps and signs it, picks the player
 * identity, fills the form and posts it; OnReply later sorts the outcome by transport and status.
 * The two share the request's state through the members, which a second call overwrites. Player
 * ids, the code and the nonce are registered with the log as secrets along the way.
 */
#include "shell/GiftCodeManager.hpp"

#include <chrono>

#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Digest.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/text/Utf8.hpp"
#include "game/IAppShell.hpp"
#include "game/SceneLookup.hpp"
#include "ui/UIManager.hpp"

using eng::Log;

void GiftCodeManager::Awake() {
  SetInstance(this);
  ReadSettings();
}

// Nonce and address are filled only while empty, so a value set earlier, such as a giftUrl from
// the layout, wins over the settings; the client id is read anew each time. Without a host the
// address stays empty instead of becoming a bare path.
void GiftCodeManager::ReadSettings() {
  clientId = eng::Settings::Get("SHEEPISH_TAP_CLIENT_ID", "tapClientId");
  if (nonceStr.empty()) nonceStr = eng::Settings::Get("SHEEPISH_GIFT_NONCE", "giftCodeNonce");
  if (!nonceStr.empty()) Log::AddSecret(nonceStr);
  if (giftUrl.empty()) {
    const std::string host = eng::Settings::Get("SHEEPISH_GIFT_CODE_HOST", "giftCodeHost");
    if (!host.empty()) giftUrl = host + kPath;
  }
}

// With ts 1700000000, nonce "ab" and id "xy" the hashed text is "1700000000abxy". The order
// matters: the same parts joined another way give another digest.
std::string GiftCodeManager::Sign(int64_t ts, const std::string& nonce, const std::string& id) {
  const std::string text = std::to_string(ts) + nonce + id;
  return eng::Sha1Hex(text);
}

std::vector<eng::WebField> GiftCodeManager::Form(const std::string& id, const std::string& code,
                                                 const std::string& character, const std::string& nonce,
                                                 int64_t ts, const std::string& signature) {
  return {{"client_id", id},        {"gift_code", code, true},
          {"character_id", character, true}, {"nonce_str", nonce, true},
          {"timestamp", std::to_string(ts)}, {"sign", signature, true}};
}

// TapTap and Pelto send their store account's id, the other channels the stored device id. While a
// store id is still empty the device id takes its place. With no app shell in the scene the
// channel counts as None, which also means the device id.
std::string GiftCodeManager::ChooseIdentity() const {
  const std::string utid = eng::Prefs::GetString(UConst::Key_UTID);
  const IAppShell* shell = FindInScene<IAppShell>();
  const EChannelType channel = shell ? shell->ChannelType() : EChannelType::None;
  std::string id;
  if (channel == EChannelType::TapTap) {
    id = tapCharacterId;
  } else if (channel == EChannelType::Pelto) {
    id = peltoUserId;
  } else {
    id = utid;
  }
  if (id.empty()) id = utid;
  // A player identifier is masked in every line like a key.
  Log::AddSecret(id);
  // utid differs from id when a store account was chosen, so it needs its own registration.
  Log::AddSecret(utid);
  if (channel == EChannelType::TapTap) Log::InfoS("tap characterId", id);
  else if (channel == EChannelType::Pelto) Log::InfoS("pelto userId", id);
  else Log::InfoS(" utid", id);
  return id;
}

void GiftCodeManager::UseGiftCode(const std::string& code, GiftCodeCallBack callBack) {
  giftCode = code;
  Log::AddSecret(giftCode);
  timestamp = clock ? clock()
                    : std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  sign = Sign(timestamp, nonceStr, clientId);
  giftCodeCallback = std::move(callBack);

  if (UIManager* ui = UIManager::Instance(); ui && ui->loadingPanel)
    ui->loadingPanel->Show(Localization::Instance()->GetString(TextKey::GiftRedeeming));

  ReadSettings();
  characterId = ChooseIdentity();
  if (giftUrl.empty()) Log::Error("GiftCodeManager: no gift-code service address set");

  eng::WebRequest request;
  request.url = giftUrl;
  // The form carries the very timestamp that Sign hashed; reading the clock again here could give
  // another second, which the digest does not cover.
  request.fields = Form(clientId, giftCode, characterId, nonceStr, timestamp, sign);
  request.timeoutSeconds = timeoutSeconds;
  request.maxBodyBytes = kReplyLimit;
  // The reply arrives later, so the lambda holds a handle rather than a bare pointer: it tests
  // false once the manager is gone, and the reply is then ignored.
  eng::Handle<GiftCodeManager> self(this);
  eng::Web::PostForm(this, std::move(request), [self](const eng::WebReply& reply) {
    if (self) self->OnReply(reply);
  });
}

// Status 200 leads to the callback, any other status to the fly tip. A transport failure only
// hides the loading panel and leaves the closing log line. The callback therefore hears of
// readable 200 replies alone, and a caller cannot wait on it to learn of a failure.
void GiftCodeManager::OnReply(const eng::WebReply& reply) {
  if (UIManager* ui = UIManager::Instance(); ui && ui->loadingPanel) ui->loadingPanel->Hide();
  std::string why;
  if (reply.TransportOk() && reply.status == 200) {
    Log::InfoS("兑换成功：", Log::Excerpt(reply.body));
    if (auto data = GCResponseData::Parse(reply.body, why)) {
      Log::InfoS("兑换成功：", data->content.name, " 数量", data->content.number);
      // A copy: the callback may start another redemption.
      if (GiftCodeCallBack cb = giftCodeCallback) cb(*data);
    } else {
      Log::ErrorS("GiftCodeManager: unreadable reply: ", why);
    }
  } else if (reply.TransportOk()) {
    Log::InfoS("兑换失败： ", Log::Excerpt(reply.body));
    if (auto data = GCErrorData::Parse(reply.body, why)) {
      // The server's words, cut short: a long message would take seconds to lay out.
      const std::string message = eng::utf8::Truncate(data->message, kTipChars);
      Log::InfoS("errordData message : ", message);
      // A refusal without a "message" key still parses, with an empty text, and then no tip is
      // raised.
      if (!message.empty()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowFlyTip(message, kTipSeconds);
      }
    } else {
      Log::ErrorS("GiftCodeManager: unreadable refusal: ", why);
    }
  }
  // The body was written above when there was one; the transport's outcome is the web line's.
  Log::InfoS("gift code reply: error '", reply.error, "' status ", reply.status);
}

void GiftCodeManager::Bind(eng::TypeBuilder<GiftCodeManager>& b) {
  b.Property("giftCode", &GiftCodeManager::giftCode)
      .Property("characterId", &GiftCodeManager::characterId)
      .Field("giftUrl", &GiftCodeManager::giftUrl)
      .Property("clientId", &GiftCodeManager::clientId);
}
