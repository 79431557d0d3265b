#pragma once
// A pressable element. onDown when a finger goes down on it, onUp when that finger lifts,
// onClick when it lifts over the button it went down on. While any finger holds it, the
// graphic on its node is tinted by pressTint; while a mouse pointer rests on it (nothing held),
// by hoverTint, and the pointer shows a hand. With interactable off it takes no presses (and
// still blocks touches to what lies behind it). A button makes no sound of its own.
#include <unordered_set>

#include "engine/data/Events.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/UiPointerTarget.hpp"
#include "engine/ui/UiTypes.hpp"

namespace eng {

class Graphic;

class Button : public UiPointerTarget {
 public:
  static void Bind(TypeBuilder<Button>& b);

  bool interactable = true;
  // Whether keyboard and controller focus stops here (off for page arrows that the keys reach by
  // moving past a grid's edge).
  bool focusable = true;
  Color pressTint{0.78f, 0.78f, 0.78f, 1.f};
  Color hoverTint{0.9f, 0.9f, 0.9f, 1.f};
  VoidEvent onClick;
  VoidEvent onDown;
  VoidEvent onUp;

  bool AcceptsPointer() const override { return UiPointerTarget::AcceptsPointer() && interactable; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerHover(bool over) override;
  bool WantsHandCursor() const override { return interactable; }
  void OnDisable() override { Release(); }
  // Focusable while it takes presses; a focus press shows the press look for kFlashSeconds and
  // clicks at once, as a finger's quick tap would.
  bool CanFocus() const override { return focusable && interactable && IsActiveAndEnabled() && node()->ActiveInHierarchy(); }
  void FocusPress() override;
  static constexpr float kFlashSeconds = 0.12f;  // s of game time

  void SetInteractable(bool on);
  bool IsInteractable() const { return interactable; }
  bool IsPressed() const { return !fingers_.empty(); }
  bool IsHovered() const { return hovered_; }
  // Raises onClick as a finger would (listener lists call it as "Click").
  void Click() { onClick.Invoke(); }

 private:
  Graphic* Target() const;
  void UpdateTint();
  void Release();
  std::unordered_set<int> fingers_;  // fingers holding it, still over it
  std::unordered_set<int> down_;     // fingers that went down on it and have not lifted
  bool hovered_ = false;             // a mouse pointer is over it
  bool flashing_ = false;            // showing the press look of a focus press
};

}  // namespace eng
