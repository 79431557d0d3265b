/*
 * Finds and writes the values that the UI tween acts animate: Find picks the component once at
 * Play, and Apply blends from start to end on each tween step, casting back to the type Find
 * returned.
 */
#include "acts/UIActTween.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

eng::Object* UIColorTween::Find(eng::Node* element) { return element->GetComponent<eng::Graphic>(); }

void UIColorTween::Apply(eng::Object& graphic, const Value& from, const Value& to, float t) {
  static_cast<eng::Graphic&>(graphic).color = {eng::Lerp(from.r, to.r, t), eng::Lerp(from.g, to.g, t),
                                               eng::Lerp(from.b, to.b, t), eng::Lerp(from.a, to.a, t)};
}

eng::Object* UIPositionTween::Find(eng::Node* element) { return element->GetComponent<eng::RectTransform>(); }

void UIPositionTween::Apply(eng::Object& rect, const Value& from, const Value& to, float t) {
  auto& r = static_cast<eng::RectTransform&>(rect);
  const eng::Vec3 p = eng::Lerp(from, to, t);
  r.anchoredPosition = p.xy();
  // Read back after the anchored position is set, so that writing the depth changes z alone.
  eng::Vec3 local = r.node()->LocalPosition();
  local.z = p.z;
  r.node()->SetLocalPosition(local);
}

void UIScaleTween::Apply(eng::Object& node, const Value& from, const Value& to, float t) {
  const float s = eng::Lerp(from, to, t);
  static_cast<eng::Node&>(node).SetLocalScale({s, s, s});
}
