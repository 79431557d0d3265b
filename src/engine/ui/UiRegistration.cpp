#include "engine/ui/UiRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ClickableText.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"

namespace eng {

void RegisterUiComponents(TypeRegistry& r) {
  r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                                            {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                            {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
  r.RegisterEnum<UiLanguage>("UiLanguage", {{"Default", 0}, {"SimplifiedChinese", 1}, {"TraditionalChinese", 2},
                                            {"Latin", 3}});
  r.RegisterEnum<GridConstraint>("GridConstraint",
                                 {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
  r.RegisterEnum<GridCorner>("GridCorner", {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});

  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property("rect", [](const RectTransform& t) {
        const RectF rc = t.Rect();
        return Vec2{rc.w, rc.h};
      })
      .Op("SetAnchoredPositionX", &RectTransform::SetAnchoredPositionX)
      .Op("SetAnchoredPositionY", &RectTransform::SetAnchoredPositionY);
  r.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
  r.Register<CanvasScaler>("CanvasScaler")
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Op("SetMatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight);
  r.Register<GridLayout>("GridLayout")
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("constraint", &GridLayout::constraint)
      .Field("constraintCount", &GridLayout::constraintCount)
      .Field("startCorner", &GridLayout::startCorner)
      .Op("Arrange", &GridLayout::Arrange);

  r.Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  r.Register<UiImage>("Image", "Graphic")
      .Field("sprite", &UiImage::sprite, UiPicturePath)
      .Field("border", &UiImage::border)
      .Field("grey", &UiImage::grey)
      .Op("SetNativeSize", &UiImage::SetNativeSize)
      .Op("SetGrey", &UiImage::SetGrey)
      .Op("SetSprite", &UiImage::SetSprite);
  r.Register<UIText>("UIText", "Graphic")
      .Field("text", &UIText::text)
      .Field("fontSize", &UIText::fontSize)
      .Field("alignment", &UIText::alignment)
      .Field("wrap", &UIText::wrap)
      .Field("language", &UIText::language)
      .Field("richText", &UIText::richText)
      .Op("SetText", &UIText::SetText)
      .Op("SetFontSize", &UIText::SetFontSize);
  r.Register<ClickableText>("ClickableText", "UIText");
  r.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("pressTint", &Button::pressTint)
      .Field("onClick", &Button::onClick)
      .Field("onDown", &Button::onDown)
      .Field("onUp", &Button::onUp)
      .Property("pressed", [](const Button& b) { return b.IsPressed(); })
      .Op("SetInteractable", &Button::SetInteractable)
      .Op("Click", &Button::Click);
  r.Register<InputField>("InputField", "Graphic")
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("caretColor", &InputField::caretColor)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Op("SetText", &InputField::SetText)
      .Op("Clear", &InputField::Clear)
      .Op("Activate", &InputField::Activate)
      .Op("Deactivate", &InputField::Deactivate);
}

}  // namespace eng
