#pragma once
// Draws the platform's current toast: a dark rounded notice near the bottom of the screen.
#include <memory>
#include <string>

#include "engine/render/RenderLayer.hpp"

namespace eng {

class Texture;

class ToastLayer : public RenderLayer {
 public:
  explicit ToastLayer(RenderSystem& system) : system_(system) {}
  void Collect(DrawList& list, const Camera2D& camera) override;

 private:
  RenderSystem& system_;
  std::string shownText_;
  std::shared_ptr<Texture> texture_;
  int shownGeneration_ = 0;
};

}  // namespace eng
