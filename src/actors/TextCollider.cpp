#include "actors/TextCollider.hpp"

#include <algorithm>

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void TextCollider::Fit() {
  auto* text = node()->GetComponent<eng::TextMesh>();
  auto* box = node()->GetComponent<eng::BoxCollider2D>();
  if (!text || !box) {
    if (shownSize_ != -2) eng::Log::ErrorS("TextCollider on ", node()->Path(), ": needs a TextMesh and a BoxCollider2D");
    shownSize_ = -2;
    return;
  }
  // The text is a solid shape of the level: the larger-text setting must not change the puzzle.
  text->followsTextScale = false;
  if (text->text == shownText_ && text->EffectiveLanguage() == shownLang_ && text->fontSize == shownSize_) return;
  shownText_ = text->text;
  shownLang_ = text->EffectiveLanguage();
  shownSize_ = text->fontSize;
  const eng::Vec2 scale = node()->LossyScale();
  const eng::Vec2 measured = text->MeasureSize();
  if (measured.x <= 0) return;  // no text yet: the shape keeps its size from the data
  // The shape is in the node's local units, the measure in metres.
  fitted_ = {std::max(kMinimumSide, measured.x + padding.x), std::max(kMinimumSide, measured.y + padding.y)};
  box->SetSize({fitted_.x / std::max(1e-4f, std::abs(scale.x)), fitted_.y / std::max(1e-4f, std::abs(scale.y))});
}

void TextCollider::Bind(eng::TypeBuilder<TextCollider>& b) {
  b.Field("padding", &TextCollider::padding).Property("fittedWidth", &TextCollider::FittedWidth);
}
