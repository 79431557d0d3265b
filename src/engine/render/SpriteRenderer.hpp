#pragma once
// A picture in the world: SVG or PNG art under data/, named without its extension
// ("UI/Art/Props/door_closed"). SVG art is rasterised at the size it is shown on screen times
// the pixel density, so it stays sharp when zoomed; a new raster is made only when that size in
// whole pixels changes.
//
// Size: `size` in world units (m) when set; otherwise the picture's own size at 100 picture
// pixels per metre (an SVG's viewBox, a PNG's pixels). The node's rotation and scale apply; a
// negative scale mirrors, as do flipX / flipY.
#include <string>
#include <vector>

#include "engine/render/PictureFile.hpp"
#include "engine/render/RenderLayer.hpp"

namespace eng {

class SpriteRenderer : public Renderable {
 public:
  static void Bind(TypeBuilder<SpriteRenderer>& b);

  static constexpr float kPixelsPerUnit = 100.f;  // picture pixels per metre for natural sizes

  std::string picture;  // data path without extension
  Vec2 size{};          // m; 0, 0: the picture's own size
  Color color = Color::White();
  float opacity = 1.f;  // multiplies color's alpha
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  // Repeats the picture in tiles of this size (m, before the node's scale) to fill `size`,
  // cropping the last row and column; 0, 0 stretches one picture over the whole size.
  Vec2 tile{};

  void SetPicture(const std::string& path);
  // Size in world units before the node's scale (m); 0, 0 while the picture is missing.
  Vec2 BaseSize() const;

  void Collect(DrawList& list, const RenderContext& context) override;

 private:
  // Resolves `picture` to a file and its natural size, once per picture.
  void Resolve() const;

  mutable PictureFile file_;
  std::vector<float> columns_, rows_;  // tile edges from the centre, m; reused between frames
};

}  // namespace eng
