#pragma once
namespace eng {
class TypeRegistry;
// RectTransform, Canvas, CanvasScaler, GridLayout, Image, UIText, Button, InputField,
// ClickableText and their enums.
void RegisterUiComponents(TypeRegistry& r);
}  // namespace eng
