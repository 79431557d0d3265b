/*
 * Starts the SDK through its bridge call and turns the verdict codes it reports into a toast, a
 * closing message or nothing visible. InitSDK comes first: it registers the callback that leads to
 * OnFcm and sets the flag OnDestroy checks before releasing the bridge. A refusal ends in the
 * SDK's exit call, then in quitting the application.
 */
#include "sdk/PeltoFcm.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Log.hpp"
#include "sdk/FcmStandIn.hpp"
#include "sdk/PeltoSDK.hpp"
#include "ui/UIManager.hpp"

void PeltoFcm::InitSDK(const std::string& gameId, const std::string& defaultPw, const std::string& mail,
                       int orientation) {
  eng::Log::InfoS("初始化 Pelto防沉迷 : ", gameId);
  fcm::Params params{gameId, defaultPw, mail, orientation};
  eng::Handle<PeltoFcm> self(this);
  // The callback holds a handle instead of a raw pointer, so a verdict that comes after this
  // component has gone is dropped.
  fcm::FcmStandIn::InitBridge(params, [self](int code, const std::string& msg) {
    if (self) self->OnFcm(code, msg);
  });
  fcm::FcmStandIn::SetDebug(false);
  started_ = true;
}

void PeltoFcm::OnFcm(int code, const std::string& msg) {
  eng::Log::Info("防沉迷回调-------");
  eng::Log::InfoS("code = ", code, ",msg = ", msg);
  switch (code) {
    case fcm::kVerified:
      (void)fcm::FcmStandIn::GetUser();
      break;
    case fcm::kYouthModeOff:
      eng::Platform::ShowToast("青少年模式已关闭");
      break;
    case fcm::kYouthModeOn:
      eng::Platform::ShowToast("青少年模式已开启");
      break;
    case fcm::kNoRecoveryContact:
      eng::Platform::ShowToast("游戏未设置找回密码联系方式");
      break;
    case fcm::kRefused: {
      UIManager* ui = UIManager::Instance();
      // Captures nothing, so the box's button can still run it after this component is destroyed.
      auto exit = [] {
        fcm::FcmStandIn::Exit();
        eng::Platform::Quit();
      };
      // Without a UI manager there is nothing to confirm, so the exit runs at once.
      if (ui) ui->ShowOneBtnBox(PeltoSDK::kExitText, "确定", exit);
      else exit();
      break;
    }
    default:
      break;
  }
}

void PeltoFcm::OnDestroy() {
  // An adapter that was not started has no bridge to release.
  if (!started_) return;
  fcm::FcmStandIn::Release();
  eng::Log::Info("destroy : 游戏对象被销毁了");
}

void PeltoFcm::Bind(eng::TypeBuilder<PeltoFcm>& b) {
  b.Field("isHomeOrMenu", &PeltoFcm::isHomeOrMenu);
}
