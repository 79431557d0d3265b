#pragma once
// A fly tip: a short message that travels its tween's path and hides itself after its time.
// UIManager copies these from a template and reuses them once hidden.
#include <string>

#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/TweenPosition.hpp"

class MessageTipUI : public BasePanelUI {
 public:
  // A tip flies over whatever screen is up and takes no keys from it.
  bool FocusTransparent() const override { return true; }
  eng::Handle<eng::UiImage> bgImage;  // the layout's; nothing here touches it
  eng::Handle<eng::UIText> content;
  eng::Handle<TweenPosition> tweenPos;

  void ShowTip(const std::string& tip, BtnEventCallBack onHideCallBack, float _hideTime);

  static void Bind(eng::TypeBuilder<MessageTipUI>& b);
};
