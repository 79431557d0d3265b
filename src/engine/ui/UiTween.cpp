/*
 * Builds tweens from a getter that reads the current value and a setter that writes it back, both
 * holding a handle to the component rather than a bare pointer. Given null, the functions log an
 * error and return an empty Tween.
 */
#include "engine/ui/UiTween.hpp"

#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

Tween TweenAnchorPos(RectTransform* rect, Vec2 to, float duration) {
  if (!rect) {
    Log::Error("TweenAnchorPos: no rectangle");
    return {};
  }
  Handle<RectTransform> h(rect);
  return Engine::Get().TweenSystem().ToVec3(
      rect, [h] { return h ? Vec3(h->anchoredPosition) : Vec3{}; },
      [h](Vec3 v) {
        if (h) h->anchoredPosition = v.xy();
      },
      Vec3(to), duration);
}

namespace {

// One coordinate (`axis`) of the anchored position.
Tween TweenAnchorAxis(RectTransform* rect, float Vec2::*axis, float to, float duration, const char* who) {
  if (!rect) {
    Log::ErrorS(who, ": no rectangle");
    return {};
  }
  Handle<RectTransform> h(rect);
  // Writes one coordinate and leaves the other alone, so an X and a Y tween can run on the same
  // rectangle with different durations.
  return Engine::Get().TweenSystem().To(
      rect, [h, axis] { return h ? h->anchoredPosition.*axis : 0.f; },
      [h, axis](float v) {
        if (h) h->anchoredPosition.*axis = v;
      },
      to, duration);
}

}  // namespace

Tween TweenAnchorPosX(RectTransform* rect, float x, float duration) {
  return TweenAnchorAxis(rect, &Vec2::x, x, duration, "TweenAnchorPosX");
}

Tween TweenAnchorPosY(RectTransform* rect, float y, float duration) {
  return TweenAnchorAxis(rect, &Vec2::y, y, duration, "TweenAnchorPosY");
}

Tween TweenImageColor(Graphic* graphic, Color to, float duration) {
  if (!graphic) {
    Log::Error("TweenImageColor: no graphic");
    return {};
  }
  Handle<Graphic> h(graphic);
  // The colour is written whole, alpha included, so a pure fade must pass the current red, green
  // and blue in `to`.
  return Engine::Get().TweenSystem().ToColor(
      graphic, [h] { return h ? h->color : Color{}; },
      [h](Color c) {
        if (h) h->color = c;
      },
      to, duration);
}

Tween TweenUiScale(Node* node, float to, float duration) {
  if (!node) {
    Log::Error("TweenUiScale: no node");
    return {};
  }
  // The z scale heads for 1 whatever `to` is.
  return TweenScale(node, {to, to, 1}, duration);
}

}  // namespace eng
