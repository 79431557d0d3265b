/*
 * Builds the exit box from the SDK's reason followed by the caller's tip, with one button that
 * quits; with no UI manager it quits at once.
 */
#include "sdk/TapFcm.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "sdk/PeltoSDK.hpp"
#include "ui/UIManager.hpp"

void TapFcm::DoExitGame(const std::string& tip) {
  UIManager* ui = UIManager::Instance();
  auto quit = [] { eng::Platform::Quit(); };
  if (ui) ui->ShowOneBtnBox(std::string(PeltoSDK::kExitText) + tip, "确定", quit);
  else quit();
}

void TapFcm::Bind(eng::TypeBuilder<TapFcm>& b) {
  b.Property("clientId", &TapFcm::clientId).Property("tapLogin", &TapFcm::tapLogin);
}
