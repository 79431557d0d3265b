#pragma once
// A picture (SVG or PNG below data/) filling its rectangle, tinted by `color` (alpha is the
// opacity). Without a picture it is a plain coloured rectangle. With `border` (left, bottom,
// right, top, in the picture's own units) it is drawn in nine slices: corners keep their size,
// edges and middle stretch, as panels and wide buttons need. `grey` shows it desaturated.
// Registered for data as "Image".
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace eng {

class UiImage : public Graphic {
 public:
  static void Bind(TypeBuilder<UiImage>& b);

  std::string sprite;         // "UI/Art/UI/Panel.svg"; the extension may be left off
  std::vector<float> border;  // empty, or left, bottom, right, top
  bool grey = false;

  void Draw(UiDrawContext& ctx, const UiPlacement& placement) override;
  // Sizes the rectangle to the picture's own size (in canvas units, one per picture unit).
  void SetNativeSize();
  void SetSprite(const std::string& path) { sprite = path; }
  void SetGrey(bool on) { grey = on; }
  bool IsSliced() const;

  // The nine source and destination rectangles of a sliced draw, in the order of the grid
  // (top row first). `dst` is the shown rectangle in screen pixels (y down); `tex` the texture's
  // pixel size; `natural` the picture's own size; `pixelScale` screen pixels per picture unit.
  // Borders shrink evenly when the rectangle is smaller than they are.
  struct Slice {
    RectF source;
    RectF dest;
  };
  static std::vector<Slice> NineSlices(const RectF& dst, Vec2 tex, Vec2 natural, const std::vector<float>& border,
                                       float pixelScale);

 private:
  std::string naturalFor_;  // the sprite natural_ was read for
  Vec2 natural_;
};

}  // namespace eng
