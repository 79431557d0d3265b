/*
 * Builds a second image node beside the first and makes it trail along. Start copies anchors,
 * size, sprite and border once, while Follow, called at the end of Start and then from LateUpdate,
 * renews only position, rotation and scale. shadowImage links the two: it stays null when Start
 * gives up, and Follow then does nothing.
 */
#include "ui/UGuiImageShadow.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"

void UGuiImageShadow::Start() {
  curImage = node()->GetComponent<eng::UiImage>();
  auto* rect = node()->GetComponent<eng::RectTransform>();
  if (!curImage || !rect || !node()->Parent()) {
    eng::Log::ErrorS("UGuiImageShadow: ", node()->Path(),
                     " needs an image and a layout rectangle under a parent");
    return;
  }
  eng::Node* shadow = node()->Parent()->CreateChild(node()->Name() + "_shadow");
  auto* shadowRect = shadow->AddComponent<eng::RectTransform>();
  shadowRect->anchorMin = rect->anchorMin;
  shadowRect->anchorMax = rect->anchorMax;
  shadowRect->pivot = rect->pivot;
  shadowRect->sizeDelta = rect->sizeDelta;
  auto* image = shadow->AddComponent<eng::UiImage>();
  image->sprite = curImage->sprite;
  image->border = curImage->border;
  image->color = shadowColor;
  image->raycastTarget = false;  // the shadow must not take the image's touches
  shadowImage = image;
  // Siblings draw in order, so the first place puts the shadow behind the image.
  shadow->SetAsFirstSibling();
  Follow();
}

void UGuiImageShadow::Follow() {
  if (!shadowImage) return;
  auto* rect = node()->GetComponent<eng::RectTransform>();
  auto* shadowRect = shadowImage->node()->GetComponent<eng::RectTransform>();
  if (!rect || !shadowRect) return;
  // An image at (100, 50) with the default offset has its shadow at (103, 53). The offset is added
  // in the parent's axes, so it does not turn with the image.
  shadowRect->anchoredPosition = {rect->anchoredPosition.x + offset.x, rect->anchoredPosition.y + offset.y};
  shadowImage->node()->SetLocalRotation(node()->LocalRotation());
  shadowImage->node()->SetLocalScale(node()->LocalScale());
}

void UGuiImageShadow::LateUpdate() {
  Follow();
}

void UGuiImageShadow::OnDestroy() {
  eng::Log::Info("Script was destroyed");
  // The shadow is a sibling, not a child, so it would outlive the image's node if it were not
  // destroyed here.
  if (shadowImage) shadowImage->node()->Destroy();
}

void UGuiImageShadow::Bind(eng::TypeBuilder<UGuiImageShadow>& b) {
  b.Field("offset", &UGuiImageShadow::offset).Field("shadowColor", &UGuiImageShadow::shadowColor);
}
