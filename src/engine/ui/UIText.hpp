#pragma once
// A label: rich text (<size>, <color>) wrapped to its rectangle's width with the text engine's
// line breaking (Chinese breaks between characters, Latin words stay whole, line feeds start new
// lines) and placed by its anchor. The picture of the text is made again only when the text, its
// style or its shown pixel size changes; colour alpha fades without redrawing. Sizes do not shrink
// to fit. With richText off tags are shown as typed.
#include <string>

#include "engine/gfx/Texture.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

class UIText : public Graphic {
 public:
  static void Bind(TypeBuilder<UIText>& b);

  std::string text;
  int fontSize = 32;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  UiLanguage language = UiLanguage::Default;
  bool richText = true;
  // A rim around the letters where the background varies (transparent: none); canvas units.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 2.5f;
  // Checks only: the letters are not drawn, their rim and everything else is (what lies behind).
  bool fillHidden = false;

  void Draw(UiDrawContext& ctx, const UiPlacement& placement) override;

  const std::string& Text() const { return text; }
  void SetText(const std::string& t) { text = t; }
  void SetFontSize(int size) { fontSize = size; }

  // The markup handed to the text engine.
  virtual std::string DisplayMarkup() const;
  // The style the text is drawn with at a placement (sizes in drawable pixels).
  TextStyle StyleFor(const UiPlacement& placement, float density) const;
  // Text pictures made by this label so far.
  int Redraws() const { return redraws_; }

  // Where the last picture went (screen pixels), and the markup and style it was made from.
  const RectF& ShownRect() const { return shownRect_; }
  const TextStyle& ShownStyle() const { return shownStyle_; }
  float ShownDensity() const { return shownDensity_; }

  // Stops every well-formed tag from being read as one.
  static std::string EscapeTags(const std::string& plain);

 protected:
  // Where the last picture was shown (screen pixels) and what it showed.
  RectF shownRect_;
  TextStyle shownStyle_;
  std::string shownMarkup_;
  float shownDensity_ = 1.f;

 private:
  // The size grown by the larger-text setting that still fits `rect` (screen pixels).
  int GrownSize(class UiSystem& ui, const std::string& markup, const TextStyle& base, const RectF& rect, float density);
  std::string fitMarkup_;
  TextStyle fitBase_;
  RectF fitBox_;
  float fitScale_ = 1.f;
  int fitSize_ = 0;
  bool rendered_ = false;
  TextureHandle texture_;
  TextureHandle outlineTexture_;
  int texW_ = 0, texH_ = 0;
  int redraws_ = 0;
  int generation_ = 0;  // the UI system's renderer generation texture_ was made for
};

}  // namespace eng
