/*
 * Places a message panel at the start of its path and sets up the tween that can carry it to the
 * end point.
 */
#include "ui/MessageAdsUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "ui/TweenPosition.hpp"

void MessageAdsTweenUI::Init() {
  BasePanelUI::Init();
  node()->SetPosition(fromPos);
  if (tweenPosition) {
    tweenPosition->from = {fromPos.x, fromPos.y};
    tweenPosition->to = {toPos.x, toPos.y};
    // Kept off so that the panel stays at fromPos until something enables the tween.
    tweenPosition->SetEnabled(false);
  }
  if (adsBtn) adsBtn->onClick.AddListener([this] { OnAdsBtnClick(); }, this);
}

void MessageAdsTweenUI::Bind(eng::TypeBuilder<MessageAdsTweenUI>& b) {
  b.Field("fromPos", &MessageAdsTweenUI::fromPos)
      .Field("toPos", &MessageAdsTweenUI::toPos)
      .Field("adsBtn", &MessageAdsTweenUI::adsBtn)
      .Field("tweenPosition", &MessageAdsTweenUI::tweenPosition);
}
