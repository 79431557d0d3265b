#pragma once
// A message shell: the base panel with its close button and nothing else.
#include "engine/ui/Button.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/TweenPosition.hpp"

class MessageAdsUI : public BasePanelUI {
 public:
  static void Bind(eng::TypeBuilder<MessageAdsUI>&) {}
};

class MessageAdsTweenUI : public BasePanelUI {
 public:
  eng::Vec3 fromPos;
  eng::Vec3 toPos;
  eng::Handle<eng::Button> adsBtn;
  eng::Handle<TweenPosition> tweenPosition;

  void Init() override;
  // Its button is wired to nothing yet: the shell has no offer behind it.
  void OnAdsBtnClick() {}

  static void Bind(eng::TypeBuilder<MessageAdsTweenUI>& b);
};
