#pragma once
// Our stand-in for the publisher's anti-addiction SDK, in both forms the adapters use: the union
// SDK (initialise with game id, orientation and a listener; one verdict) and the older bridge
// form (parameters, start, verdict codes through onFcm, user, release, exit). It runs no
// screens of its own: the verdict it gives is set beforehand (tests drive it; the desktop build
// passes every player). Verdicts reach the listener on the frame loop, never on another thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fcm {

// Verdict codes.
inline constexpr int kVerified = 100;
inline constexpr int kYouthModeOff = 1001;
inline constexpr int kYouthModeOn = 1002;
inline constexpr int kNoRecoveryContact = 1003;
inline constexpr int kRefusedTime = 2003;
inline constexpr int kRefusedAge = 2004;
inline constexpr int kRefused = 2005;

struct User {
  std::string userId, nick;
  int type = 0;
  std::string accessToken;
};

class UnionFcmListener {
 public:
  virtual ~UnionFcmListener() = default;
  virtual void OnSucceed(const User* user) = 0;  // null: success without a user record
  virtual void OnFailed(int code, const std::string& message) = 0;
};

struct Params {
  std::string gameId, defaultPassword, contact;
  int orientation = 0;
};

// What the next initialisation answers: success with `user` (or without a record), or a
// failure with `code` and `message`.
struct Verdict {
  bool success = true;
  std::optional<User> user = User{"house-player", "", 0, ""};
  int code = 0;
  std::string message;
};

class FcmStandIn {
 public:
  static void SetVerdict(const Verdict& v);
  static void ResetVerdict();
  // The union form.
  static void Init(const std::string& gameId, int orientation, std::shared_ptr<UnionFcmListener> listener);
  // The bridge form: verdict codes through `onFcm`.
  static void InitBridge(const Params& params, std::function<void(int code, const std::string& msg)> onFcm);
  static void SetDebug(bool on);
  static std::optional<User> GetUser();
  static void Release();
  static void Exit() {}
  static std::string LastGameId();
  static int InitCount();
};

}  // namespace fcm
