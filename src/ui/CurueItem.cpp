/*
 * Sets one bar's label, height and colour. Without a barImage the label is still written; Init may
 * be run again to give the same bar a new value.
 */
#include "ui/CurueItem.hpp"

#include <string>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"

void CurueItem::Init(int index, float _value, eng::Color _color) {
  if (indexText) indexText->SetText(std::to_string(index));
  if (!barImage) return;
  if (auto* rect = barImage->node()->GetComponent<eng::RectTransform>())
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, _value);
  barImage->SetColor(_color);
}

void CurueItem::Bind(eng::TypeBuilder<CurueItem>& b) {
  b.Field("barImage", &CurueItem::barImage).Field("indexText", &CurueItem::indexText);
}
