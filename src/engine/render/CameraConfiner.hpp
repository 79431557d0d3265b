#pragma once
// Keeps a follow camera's whole view inside a polygon, given as world points (m). The view is
// clamped to the polygon's bounding box: exact for the rectangles levels use, and for other
// shapes it keeps the view within the box round them. Where the view is wider (or taller) than
// the box it is centred on the box along that axis. Sits on the FollowCamera's node.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

class CameraConfiner : public Component {
 public:
  static void Bind(TypeBuilder<CameraConfiner>& b);

  std::vector<Vec2> points;  // world, m; fewer than two: no confinement

  void SetBoundingShape(std::vector<Vec2> worldPoints) { points = std::move(worldPoints); }
  // The view centre nearest to `centre` that keeps a view of half height `halfHeight` and the
  // given aspect (width / height) inside the bounds.
  Vec2 Confine(Vec2 centre, float halfHeight, float aspect) const;
};

}  // namespace eng
