#pragma once
// A development marker: a small circle drawn at the object's position, only while the gizmo
// switch is on (off in play; the level editor's view, or a developer, turns it on).
#include "engine/render/RenderLayer.hpp"
#include "engine/scene/Math.hpp"

class GizmosDebug : public eng::Renderable {
 public:
  eng::Color color{1, 0, 0, 1};
  float size = 0.1f;  // radius, m

  static void SetShown(bool on);
  static bool Shown();

  void Collect(eng::DrawList& list, const eng::RenderContext& context) override;

  static void Bind(eng::TypeBuilder<GizmosDebug>& b);
};
