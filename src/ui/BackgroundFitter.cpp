/*
 * Sizes a background picture to the UI canvas while keeping its proportions. Awake and Start find
 * the picture's rect, the canvas rect and the image; SetImageSize measures them, asks FitFor for
 * anchor and size, and applies the answer. LateUpdate repeats this when the canvas no longer has
 * the size recorded in fittedCanvas_.
 */
#include "ui/BackgroundFitter.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "ui/UIManager.hpp"

namespace {
// Depth first, the node before its children, so the first match in that order wins.
eng::Node* FindByName(eng::Node* n, std::string_view name) {
  if (!n) return nullptr;
  if (n->Name() == name) return n;
  for (size_t i = 0; i < n->ChildCount(); ++i)
    if (eng::Node* found = FindByName(n->Child(i), name)) return found;
  return nullptr;
}
}  // namespace

void BackgroundFitter::Awake() {
  m_painting = node()->GetComponent<eng::RectTransform>();
}

void BackgroundFitter::Start() {
  if (!m_painting) m_painting = node()->GetComponent<eng::RectTransform>();
  if (!m_painting) return;
  UIManager* manager = UIManager::StoredInstance();
  m_uiCanvasRect = manager ? manager->GetLayoutRect() : nullptr;
  if (!m_uiCanvasRect) {
    if (eng::Node* canvas = FindByName(eng::Engine::Get().SceneRoot(), "UIRootCanvas"))
      m_uiCanvasRect = canvas->GetComponent<eng::RectTransform>();
  }
  if (!m_uiCanvasRect) return;
  m_image = m_painting->node()->GetComponent<eng::UiImage>();
  SetImageSize();
}

void BackgroundFitter::LateUpdate() {
  if (!m_uiCanvasRect) return;
  const eng::RectF canvas = m_uiCanvasRect->Rect();
  if (canvas.w != fittedCanvas_.x || canvas.h != fittedCanvas_.y) SetImageSize();
}

BackgroundFitter::Fit BackgroundFitter::FitFor(eng::Vec2 picture, eng::Vec2 canvas) {
  const float w = picture.x, h = picture.y, cw = canvas.x, ch = canvas.y;
  if (cw > ch) {
    // Wider than a landscape canvas: match the height and let the sides overhang. 2400x1000 on
    // 1920x1080 becomes 2592x1080.
    if (w / h > cw / ch) return {{0.5f, 0.5f}, {w * ch / h, ch}, false};
    // Otherwise match the width and hang from the top, so the excess falls off the bottom:
    // 1000x1000 becomes 1920x1920.
    return {{0.5f, 1.f}, {cw, h * cw / w}, true};
  }
  // A portrait or square canvas matches the width: 1000x1000 on 1080x1920 becomes 1080x1080.
  return {{0.5f, 0.5f}, {cw, h * cw / w}, false};
}

void BackgroundFitter::SetImageSize(const std::string& picture) {
  // Until Start has found all three, a call does nothing and the picture passed in is not kept.
  if (!m_image || !m_uiCanvasRect || !m_painting) return;
  if (!picture.empty()) m_image->SetSprite(picture);
  // Must precede the measuring below; otherwise Rect would give the previous fit, with the shape
  // of the old picture.
  m_image->SetNativeSize();
  const eng::RectF own = m_painting->Rect();
  const eng::RectF canvas = m_uiCanvasRect->Rect();
  if (own.w <= 0 || own.h <= 0 || canvas.w <= 0 || canvas.h <= 0) {
    eng::Log::ErrorS("BackgroundFitter: ", node()->Path(), ": nothing to fit");
    return;
  }
  // Recorded only once both sizes are usable, so after a failed fit LateUpdate can still see a
  // difference and try again.
  fittedCanvas_ = {canvas.w, canvas.h};
  const Fit fit = FitFor({own.w, own.h}, {canvas.w, canvas.h});
  // With both anchors on one point, sizeDelta is the full size rather than an offset from the
  // parent's.
  m_painting->anchorMin = m_painting->anchorMax = m_painting->pivot = fit.anchor;
  // Centred fits keep the position they already have.
  if (fit.hangFromTop) m_painting->anchoredPosition = {0, 0};
  m_painting->sizeDelta = fit.size;
}

void BackgroundFitter::Bind(eng::TypeBuilder<BackgroundFitter>& b) {
  b.Op("SetImageSize", &BackgroundFitter::SetImageSize);
}
