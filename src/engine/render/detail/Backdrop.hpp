#pragma once
// A level's far plane: one picture that always covers the whole camera view, keeping its aspect
// (cropped at the sides on narrow screens, at the top and bottom on wide ones) and centred on
// the camera, so no screen shape shows the void beside the sky and nothing is stretched. It
// moves with the camera, as a far plane does; level art that must stay put (a cellar wall)
// is an ordinary sprite drawn in front of it.
#include <string>

#include "engine/render/PictureFile.hpp"
#include "engine/render/RenderLayer.hpp"

namespace eng {

class Backdrop : public Renderable {
 public:
  static void Bind(TypeBuilder<Backdrop>& b);

  // The smallest size of a picture of aspect `picture` (any unit) that covers `view` (m).
  static Vec2 CoverSize(Vec2 picture, Vec2 view);

  std::string picture;  // data path without extension
  Color color = Color::White();
  int sortingLayer = 0;
  int sortingOrder = -100;

  void Collect(DrawList& list, const RenderContext& context) override;

 private:
  void Resolve() const;

  mutable PictureFile file_;  // its file is left empty when the picture has no size
};

}  // namespace eng
