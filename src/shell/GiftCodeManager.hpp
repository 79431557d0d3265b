#pragma once
// Redeems gift codes at the gift-code service: signs the request, posts it as a form in the
// background, and on the frame loop hands an accepted reply to the caller or shows a refusal's
// message as a fly tip.
//
// One request is pending at a time in practice: a new UseGiftCode replaces the code, time stamp,
// signature and callback, so the reply of an earlier request runs the newer callback (with its
// own record, so the caller still grants what that reply names).
//
// Settings (environment first, then the build's settings file): the service's host
// (SHEEPISH_GIFT_CODE_HOST / "giftCodeHost"), the game's client id (SHEEPISH_TAP_CLIENT_ID /
// "tapClientId") and the account's nonce (SHEEPISH_GIFT_NONCE / "giftCodeNonce"). The nonce is
// part of the signature, so it is registered as a log secret and never written out.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.hpp"
#include "engine/services/Web.hpp"
#include "shell/GCErrorData.hpp"
#include "shell/GCResponseData.hpp"

using GiftCodeCallBack = std::function<void(const GCResponseData&)>;

class GiftCodeManager : public Singleton<GiftCodeManager> {
 public:
  static constexpr const char* kPath = "/api/v1.0/cdk/game/submit-simple";
  static constexpr float kTipSeconds = 2.f;
  // A reply is a short JSON record; anything longer is a broken or hostile server.
  static constexpr size_t kReplyLimit = 64 * 1024;
  // The refusal message a server sends is cut to this many characters before it is shown.
  static constexpr size_t kTipChars = 120;

  std::string characterId;
  std::string giftUrl;
  std::string giftCode;
  std::string nonceStr;
  std::string sign;
  int64_t timestamp = 0;
  std::string clientId;
  GiftCodeCallBack giftCodeCallback;

  // Store identities the account SDKs report; empty until they do, and then the device id goes.
  std::string tapCharacterId;
  std::string peltoUserId;
  double timeoutSeconds = 10.0;  // whole request, seconds

  void Awake() override;

  void UseGiftCode(const std::string& code, GiftCodeCallBack callBack);

  // Lower-case hex SHA-1 of timestamp (decimal), nonce and client id, joined with nothing.
  static std::string Sign(int64_t timestamp, const std::string& nonce, const std::string& clientId);
  // The form in the service's field order; the signature, nonce, code and player id are marked
  // secret.
  static std::vector<eng::WebField> Form(const std::string& clientId, const std::string& code,
                                         const std::string& characterId, const std::string& nonce,
                                         int64_t timestamp, const std::string& sign);

  // Seconds since 1970 UTC; replaceable so tests can pin the clock.
  static inline std::function<int64_t()> clock;

  static void Bind(eng::TypeBuilder<GiftCodeManager>& b);

 private:
  void ReadSettings();
  std::string ChooseIdentity() const;
  void OnReply(const eng::WebReply& reply);
};
