#pragma once
// The root of a UI tree. It fills the screen (in canvas units: screen pixels divided by its
// scaler's factor), draws its subtree after the world in sibling order (a parent before its
// children, first sibling behind, last in front) and, as a pointer layer, names the topmost
// element under a finger. A canvas inside another canvas is only a container.
//
// Picking walks in reverse drawing order to the first active, enabled graphic with
// raycastTarget whose rectangle holds the point. The touch then goes to the first active,
// enabled handler (button, input field, control) on that graphic's node or above it. A handler
// that refuses presses (a button with interactable off) does not pass the touch on: the graphic
// itself takes it and nothing happens, so a greyed-out button still shields what lies behind it,
// world included.
#include "engine/input/PointerTarget.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/UiTypes.hpp"

namespace eng {

class Node;
class UiSystem;
struct UiDrawContext;

class Canvas : public Component, public PointerLayer {
 public:
  static void Bind(TypeBuilder<Canvas>& b);

  int sortingOrder = 0;

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;

  // No canvas above it.
  bool IsRoot() const;
  // Canvas units y up, origin bottom-left, scaled to the screen.
  UiPlacement RootPlacement() const;
  float ScaleFactor() const;
  Vec2 ScreenSize() const;

  void Draw(UiDrawContext& ctx);
  PointerTarget* Pick(Vec2 screen) override;

  // The handler a touch on `n` goes to, by the rule above; null if nothing on or above `n`
  // handles pointers. `refused` tells that the handler found does not accept presses.
  static PointerTarget* HandlerFor(Node* n, bool* refused = nullptr);

 private:
  friend class UiSystem;
  void Register();
  void Unregister();
  PointerTarget* PickIn(Node* n, const UiPlacement& parent, Vec2 screen);

  UiSystem* system_ = nullptr;
  bool inputLayer_ = false;
};

}  // namespace eng
