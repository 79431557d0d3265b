/*
 * Registers the UI's enums and components with the type registry under the names that data uses,
 * for example UiImage as "Image".
 */
#include "engine/ui/UiRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ClickableText.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"

namespace eng {

void RegisterUiComponents(TypeRegistry& r) {
  r.RegisterEnum<TextAnchor>();
  r.RegisterEnum<UiLanguage>();
  r.RegisterEnum<GridConstraint>();
  r.RegisterEnum<GridCorner>();

  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasScaler>("CanvasScaler");
  r.Register<GridLayout>("GridLayout");
  r.Register<Graphic>("Graphic");
  // The second string names the base type. Each base stands on an earlier line than the types
  // built on it: Graphic before Image, UIText before ClickableText, Button before Toggle.
  r.Register<UiImage>("Image", "Graphic");
  r.Register<UIText>("UIText", "Graphic");
  r.Register<ClickableText>("ClickableText", "UIText");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle", "Button");
  r.Register<Slider>("Slider");
  r.Register<InputField>("InputField", "Graphic");
}

}  // namespace eng
