/*
 * Starts the anti-addiction SDK with a listener and acts on the verdict. Success stores the user
 * id; certain refusals go through DoExitGame to a message box whose button calls ExitGame. The
 * listener is created in InitSDK, so no verdict arrives before that call.
 */
#include "sdk/PeltoSDK.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Log.hpp"
#include "ui/UIManager.hpp"

void PeltoSDK::InitSDK(const SDKDataV2& d) {
  eng::Log::Info("INIT FCM SDK-------------------");
  fcm::FcmStandIn::Init(d.peltoGameId, d.appOri, std::make_shared<UnionFcmListenerProxy>(this));
}

// The access token is never written.
void PeltoSDK::UnionFcmListenerProxy::OnSucceed(const fcm::User* user) {
  PeltoSDK* p = pelto.Get();
  // Success can come without a user record; peltoUserId then keeps its previous value.
  if (!p || !user) return;
  p->peltoUserId = user->userId;
  // Must come before the log line below, or the id would be written unmasked.
  eng::Log::AddSecret(user->userId);  // a player identifier, masked like a key
  eng::Log::InfoS("pelto user Id : ", user->userId);
  eng::Log::Info("OnSucceed-------------------");
}

void PeltoSDK::UnionFcmListenerProxy::OnFailed(int code, const std::string& message) {
  PeltoSDK* p = pelto.Get();
  if (!p) return;
  eng::Log::InfoS("OnFailed------------------code-", code, "   message ", message);
  // Codes 2005 and 2003 close the game; other codes, 2004 included, are only logged.
  if (code == fcm::kRefused || code == fcm::kRefusedTime) p->DoExitGame();
}

void PeltoSDK::DoExitGame() {
  eng::Log::Info("do exit game");
  UIManager* ui = UIManager::Instance();
  MessageBoxUI* box = ui ? ui->messageBoxUI.Get() : nullptr;
  eng::Handle<PeltoSDK> self(this);
  if (!box) {
    // No way to tell the player; the verdict still stands.
    eng::Log::Error("PeltoSDK: no message box; quitting");
    ExitGame();
    return;
  }
  // The box may outlive this adapter, so the button holds a handle and quits the game either way.
  box->ShowMessageOneBtn(kExitText, [self] {
    if (self) self->ExitGame();
    else eng::Platform::Quit();
  }, "确定");
}

void PeltoSDK::ExitGame() {
  eng::Log::Info("do exit game do application quit ----------");
  eng::Platform::Quit();
}

void PeltoSDK::Bind(eng::TypeBuilder<PeltoSDK>& b) {
  b.Property("peltoUserId", &PeltoSDK::peltoUserId)
      .Op("DoExitGame", &PeltoSDK::DoExitGame)
      .Op("ExitGame", &PeltoSDK::ExitGame);
}
