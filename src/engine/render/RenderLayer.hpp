#pragma once
// What a frame is drawn from. World components (sprites, world text) derive from Renderable and
// are found in the scene each frame; screen-space drawers (UI canvas, toast, video) implement
// RenderLayer and register with the RenderSystem.
#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/DrawList.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class RenderSystem;

// Everything a drawer needs for one picture. `camera` is the camera of the picture being drawn
// (its screen size is the picture's size in logical pixels); `pixelDensity` is drawable pixels
// per logical pixel, so art can be rasterised sharp.
struct RenderContext {
  Camera2D camera;
  float pixelDensity = 1.f;
  RenderSystem* system = nullptr;
};

class RenderLayer {
 public:
  virtual ~RenderLayer() = default;
  // Adds this layer's items, usually in DrawSpace::Screen. Must not change game state.
  virtual void Collect(DrawList& list, const Camera2D& camera) = 0;
};

// A component that draws in the world through the camera.
class Renderable : public Component {
 public:
  virtual void Collect(DrawList& list, const RenderContext& context) = 0;
};

}  // namespace eng
