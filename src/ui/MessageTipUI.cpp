#include "ui/MessageTipUI.hpp"

#include "engine/data/TypeRegistry.hpp"

void MessageTipUI::ShowTip(const std::string& tip, BtnEventCallBack onHideCallBack, float _hideTime) {
  // The tip travels the whole path in exactly the time it stays up.
  if (tweenPos) {
    tweenPos->ResetToBeginning();
    tweenPos->SetDuration(_hideTime);
    tweenPos->PlayForward();
  }
  Show(std::move(onHideCallBack));
  if (content) content->SetText(tip);
  CancelInvoke();
  Invoke("Hide", _hideTime, [this] { Hide(); });
}

void MessageTipUI::Bind(eng::TypeBuilder<MessageTipUI>& b) {
  b.Field("bgImage", &MessageTipUI::bgImage)
      .Field("content", &MessageTipUI::content)
      .Field("tweenPos", &MessageTipUI::tweenPos);
}
