#pragma once
// The program's one message box, with one button or two. It is not moved in the drawing order
// when shown: the layout places it above the screens it may cover.
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/BasePanelUI.hpp"

class MessageBoxUI : public BasePanelUI {
 public:
  eng::Handle<eng::UIText> contentText;
  eng::Handle<eng::Button> okButton;
  eng::Handle<eng::UIText> okText;
  eng::Handle<eng::Button> cancelButton;
  eng::Handle<eng::UIText> cancelText;
  BtnEventCallBack OKCallBack;
  BtnEventCallBack CancelCallBack;

  void BtnEvent() override;
  void OnRealse() override;

  // An empty button text keeps the label the button has.
  void ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& _okText);
  void ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                         BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack);

  void OnOKBtnClick();
  void OnCancelBtnClick();

  static void Bind(eng::TypeBuilder<MessageBoxUI>& b);
};
