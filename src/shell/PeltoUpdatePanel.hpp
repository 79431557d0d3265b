#pragma once
// The update dialog of the start-up check. OK runs okCallBack (the store page: the dialog stays
// up, so a forced update cannot be passed), Cancel runs cancelCallBack (the player goes on). A
// forced update hides Cancel; an optional one shows it. The back key acts as Cancel, or leaves
// the game when there is no Cancel.
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "shell/CheckUpdateData.hpp"

namespace eng {
template <typename T>
class TypeBuilder;
}

class PeltoUpdatePanel : public eng::Component {
 public:
  using Callback = std::function<void()>;

  eng::Handle<eng::Node> uiRoot;
  eng::Handle<eng::UIText> tipText;
  eng::Handle<eng::Button> okBtn;
  eng::Handle<eng::Button> cancelBtn;
  std::string tipStr = "新版本内容已更新，请前往官方授权渠道PeltoApp下载更新！";
  // The same default for players who read neither Chinese.
  std::string tipStrEnglish = "A new version is out. Please update it from the official PeltoApp store.";

  Callback okCallBack;
  Callback cancelCallBack;

  void Start() override;
  void Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB);
  bool IsShown() const;
  // tipStr for the Chinese languages (or when no language is known), tipStrEnglish otherwise.
  const std::string& DefaultTip() const;

  void OnOkBtnClick();
  void OnCancelBtnClick();
  // The back key while the dialog is up: Cancel when it is offered, else leave the game.
  bool OnBack();

  static void Bind(eng::TypeBuilder<PeltoUpdatePanel>& b);

 private:
  bool wired_ = false;
};
