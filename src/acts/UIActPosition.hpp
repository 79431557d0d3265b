#pragma once
// Tweens a UI element's position: x and y are its anchored position in canvas units, z its
// drawing depth (the node's local z).
#include "acts/UIAct.hpp"
#include "engine/scene/Math.hpp"

class UIActPosition : public UIAct {
 public:
  UIActPosition(eng::Node* uiElement, eng::Vec3 startPosition, eng::Vec3 endPosition, float duration);

  void Play() override;
  void Stop() override;
  void Finish() override;
  void Release() override;

 private:
  eng::Handle<eng::Node> m_uiElement;
  eng::Vec3 m_startPosition;
  eng::Vec3 m_endPosition;
  float m_duration;  // seconds of game time
  eng::Tween m_tweenPosition;
};
