#include "ui/MessageTipUI.hpp"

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
