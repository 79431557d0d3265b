#pragma once
// Delivers touches to pointer targets. Layers are asked in order (lower order first: the UI
// canvas before the world); the first one that names a target gets the press. Each finger then
// keeps its pressed target until it lifts, so two fingers on two controls act independently.
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/input/PointerTarget.hpp"
#include "engine/input/Touch.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

class PointerDispatcher {
 public:
  void AddLayer(PointerLayer* layer, int order);
  void RemoveLayer(PointerLayer* layer);

  // Topmost accepting target under the point across all layers, or null.
  PointerTarget* Pick(Vec2 screen) const;
  // Sends this frame's events and marks touches taken by a target.
  void Dispatch(std::vector<Touch>& touches);
  // The target a finger pressed, or null.
  PointerTarget* PressedTarget(int pointerId) const;
  // Moves the hover to the topmost target under the mouse pointer (none without a pointer),
  // telling the one it leaves and the one it reaches.
  void UpdateHover(std::optional<Vec2> mouse);
  PointerTarget* Hovered() const { return hovered_.Get(); }

 private:
  struct LayerEntry {
    PointerLayer* layer;
    int order;
  };
  struct Press {
    Handle<PointerTarget> target;
    bool inside = true;
    Vec2 lastPosition;
  };
  std::vector<LayerEntry> layers_;
  std::unordered_map<int, Press> presses_;
  Handle<PointerTarget> hovered_;
};

}  // namespace eng
