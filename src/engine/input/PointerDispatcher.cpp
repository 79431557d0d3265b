/*
 * Routes touches to on-screen targets and tracks which one the mouse is over. Dispatch opens a
 * press when a touch begins over an accepting target; later phases of that finger look the target
 * up in presses_ instead of picking again, so a finger that slides off keeps its target. Targets
 * sit behind handles that can come back null, which ends the press.
 */
#include "engine/input/PointerDispatcher.hpp"

#include <algorithm>

namespace eng {

void PointerDispatcher::AddLayer(PointerLayer* layer, int order) {
  // Adding a layer a second time moves it to the new order instead of listing it twice.
  RemoveLayer(layer);
  // upper_bound lands after equal orders, so of two layers with the same order the one added first
  // is asked first.
  auto at = std::upper_bound(layers_.begin(), layers_.end(), order,
                             [](int o, const LayerEntry& e) { return o < e.order; });
  layers_.insert(at, {layer, order});
}

void PointerDispatcher::RemoveLayer(PointerLayer* layer) {
  std::erase_if(layers_, [layer](const LayerEntry& e) { return e.layer == layer; });
}

PointerTarget* PointerDispatcher::Pick(Vec2 screen) const {
  for (const auto& e : layers_) {
    PointerTarget* t = e.layer->Pick(screen);
    if (t && t->AcceptsPointer()) return t;
  }
  return nullptr;
}

PointerTarget* PointerDispatcher::PressedTarget(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it == presses_.end() ? nullptr : it->second.target.Get();
}

void PointerDispatcher::UpdateHover(std::optional<Vec2> mouse) {
  PointerTarget* now = mouse ? Pick(*mouse) : nullptr;
  PointerTarget* was = hovered_.Get();
  if (now == was) return;
  // Stored before the callbacks, so Hovered() already names the new target inside them.
  hovered_ = Handle<PointerTarget>(now);
  if (was) was->OnPointerHover(false);
  if (now) now->OnPointerHover(true);
}

void PointerDispatcher::Dispatch(std::vector<Touch>& touches) {
  for (Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      presses_.erase(touch.id);
      if (PointerTarget* t = Pick(touch.position)) {
        touch.takenByPointerTarget = true;
        presses_[touch.id] = {Handle<PointerTarget>(t), true, touch.position};
        t->OnPointerDown({touch.id, touch.position, {}, touch.startPosition});
      }
      continue;
    }
    auto it = presses_.find(touch.id);
    if (it == presses_.end()) continue;
    Press& press = it->second;
    PointerTarget* t = press.target.Get();
    // A target disabled mid-press hears nothing more from this finger.
    if (!t || !t->AcceptsPointer()) {
      presses_.erase(it);
      continue;
    }
    PointerEvent ev{touch.id, touch.position, touch.position - press.lastPosition, touch.startPosition};
    if (ev.delta.x != 0 || ev.delta.y != 0) {
      press.lastPosition = touch.position;
      t->OnPointerDrag(ev);
      if (press.inside && !t->HitTest(touch.position)) {
        press.inside = false;
        if (t->AcceptsPointer()) t->OnPointerExit(ev);
      }
    }
    if (touch.IsDone()) {
      // Removed before OnPointerUp, so PressedTarget is null inside it. AcceptsPointer is asked
      // again because the drag or exit call may have disabled the target.
      presses_.erase(touch.id);
      if (t->AcceptsPointer()) t->OnPointerUp(ev);
    }
  }
}

}  // namespace eng
