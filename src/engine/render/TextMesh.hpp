#pragma once
// Text placed in the world (a level's description line). Rich-text tags apply (<size=N> in
// pixels of the base size's scale, <color=...>). The text's box is centred on the node;
// `alignment` places the lines inside it. Rendered into a picture once per change of text,
// style or on-screen size, and drawn from that picture on every other frame.
#include <string>

#include "engine/data/EnumTable.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/render/RenderLayer.hpp"
#include "engine/text/TextRenderer.hpp"

namespace eng {

// Default: the language the game has chosen (TextMesh::SetDefaultLanguage).
SHEEPISH_ENUM(TextMeshLang, int, Default, SimplifiedChinese, TraditionalChinese, Latin);

class TextMesh : public Renderable {
 public:
  static void Bind(TypeBuilder<TextMesh>& b);

  std::string text;
  float fontSize = 0.5f;  // line size, m
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  float maxWidth = 0.f;  // m; 0 = no wrapping
  TextMeshLang language = TextMeshLang::Default;
  int sortingLayer = 0;
  int sortingOrder = 0;
  // Grows with the player's larger-text setting; off for a text that is also a solid shape in
  // the level (its size is part of the puzzle).
  bool followsTextScale = true;
  // A rim around the letters where the background varies (transparent: none), and its width, m.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0.045f;
  // Checks only: the letters are not drawn, their rim is.
  bool fillHidden = false;

  // The larger-text setting: every following text's size is multiplied by this (>= 1).
  static void SetTextScale(float scale);
  static float TextScale();
  float ShownFontSize() const;

  void SetText(const std::string& value) { text = value; }
  static void SetDefaultLanguage(TextLang lang);
  static TextLang DefaultLanguage();
  TextLang EffectiveLanguage() const;
  // Size of the laid-out text box in metres (scale applied), from the fonts' metrics; works
  // headless. Zero for empty text or without a render system.
  Vec2 MeasureSize() const;
  // The picture last drawn; the same one until the text, style or shown size changes.
  TextureHandle Picture() const { return texture_; }

  void Collect(DrawList& list, const RenderContext& context) override;

 private:
  TextStyle shownStyle_;
  std::string shownText_;
  TextureHandle texture_;  // the rendered text; empty for empty text
  TextureHandle outline_;  // the same in the outline's colour
  float shownPixelsPerUnit_ = 0.f;
  bool rendered_ = false;
  int shownGeneration_ = 0;  // the screen the picture was made for
};

}  // namespace eng
