#pragma once
// Makes a world text solid: the box shape on the same node takes the size of the text as it is
// laid out now, so a line that reads longer in one language is a longer platform there. The
// size follows every change of the text, its language or its font size.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "engine/text/FontLibrary.hpp"

namespace eng {
class BoxCollider2D;
class TextMesh;
}  // namespace eng

class TextCollider : public eng::Component {
 public:
  static constexpr float kMinimumSide = 0.05f;  // m: a shape the physics still takes

  // Added to the text's laid-out box, m; negative trims the line spacing above and below.
  eng::Vec2 padding;

  eng::Vec2 FittedSize() const { return fitted_; }
  float FittedWidth() const { return fitted_.x; }

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

  static void Bind(eng::TypeBuilder<TextCollider>& b);

 private:
  void Fit();

  std::string shownText_;
  eng::TextLang shownLang_ = eng::TextLang::Latin;
  float shownSize_ = -1;
  eng::Vec2 fitted_;
};
