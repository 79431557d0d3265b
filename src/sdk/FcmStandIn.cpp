/*
 * Answers both initialisation forms from one process-wide state. Each call records the game id,
 * counts itself, remembers the verdict's user for GetUser and posts the answer to the main queue
 * instead of calling back directly.
 */
#include "sdk/FcmStandIn.hpp"

#include "engine/services/MainQueue.hpp"

namespace fcm {
namespace {
struct State {
  Verdict verdict;
  std::optional<User> user;
  std::string lastGameId;
  int inits = 0;
  bool debug = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void FcmStandIn::SetVerdict(const Verdict& v) { S().verdict = v; }
// Clears the whole state, including the user, game id, count and debug flag, not just the verdict.
void FcmStandIn::ResetVerdict() { S() = State{}; }

void FcmStandIn::Init(const std::string& gameId, int, std::shared_ptr<UnionFcmListener> listener) {
  S().lastGameId = gameId;
  ++S().inits;
  // Copied here, so a SetVerdict made before the posted task runs does not alter this answer.
  Verdict v = S().verdict;
  // A failure, or a success without a user, leaves an earlier user in place until Release.
  if (v.success && v.user) S().user = v.user;
  // The SDK lives as long as the program; the listener checks its own adapter.
  eng::MainQueue::Post(eng::QueueOwner::Process(), [listener, v] {
    if (!listener) return;
    // The pointer refers to the task's own copy, so a listener that needs the user later must copy
    // it.
    if (v.success) listener->OnSucceed(v.user ? &*v.user : nullptr);
    else listener->OnFailed(v.code, v.message);
  });
}

void FcmStandIn::InitBridge(const Params& params, std::function<void(int, const std::string&)> onFcm) {
  S().lastGameId = params.gameId;
  ++S().inits;
  Verdict v = S().verdict;
  if (v.success && v.user) S().user = v.user;
  // On success the verdict's own code is ignored and kVerified (100) is reported.
  const int code = v.success ? kVerified : v.code;
  eng::MainQueue::Post(eng::QueueOwner::Process(), [onFcm, code, msg = v.message] {
    if (onFcm) onFcm(code, msg);
  });
}

void FcmStandIn::SetDebug(bool on) { S().debug = on; }
std::optional<User> FcmStandIn::GetUser() { return S().user; }
void FcmStandIn::Release() { S().user.reset(); }
std::string FcmStandIn::LastGameId() { return S().lastGameId; }
int FcmStandIn::InitCount() { return S().inits; }

}  // namespace fcm
