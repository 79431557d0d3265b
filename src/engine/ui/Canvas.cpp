/*
 * Draws a UI tree and finds what lies under a screen point, walking the same nodes with the same
 * placements for both. A root canvas signs up with the UI system for drawing and with the input
 * system as a pointer layer when enabled, and signs off when disabled or destroyed. Placements are
 * worked out afresh on each walk from the screen size and the scaler.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {
namespace {

void DrawNode(Node* n, const UiPlacement& parent, UiDrawContext& ctx) {
  if (!n->ActiveInHierarchy()) return;
  const auto* rt = n->GetComponent<RectTransform>();
  const UiPlacement here = rt ? rt->PlaceIn(parent) : parent;
  for (auto* g : n->GetComponents<Graphic>())
    if (g->IsEnabled()) g->Draw(ctx, here);
  for (size_t i = 0; i < n->ChildCount(); ++i) DrawNode(n->Child(i), here, ctx);
}

}  // namespace

Canvas::~Canvas() { Unregister(); }

void Canvas::OnEnable() { Register(); }
void Canvas::OnDisable() { Unregister(); }

void Canvas::Register() {
  // A nested canvas is reached through DrawNode and PickIn of the outer one, so registering it too
  // would draw it twice.
  if (!IsRoot()) return;
  if (UiSystem* ui = UiSystem::Current()) {
    system_ = ui;
    ui->AddCanvas(this);
  }
  if (InputSystem* in = InputSystem::Current()) {
    in->Pointers().AddLayer(this, UiSystem::kPointerOrder - sortingOrder);
    inputLayer_ = true;
  }
}

void Canvas::Unregister() {
  // Undoes what Register recorded, not what IsRoot says now, since the node may have been
  // reparented in between. A second call, as from the destructor after OnDisable, does nothing.
  if (system_) system_->RemoveCanvas(this);
  system_ = nullptr;
  if (inputLayer_)
    if (InputSystem* in = InputSystem::Current()) in->Pointers().RemoveLayer(this);
  inputLayer_ = false;
}

bool Canvas::IsRoot() const {
  for (Node* up = node()->Parent(); up; up = up->Parent())
    if (up->GetComponent<Canvas>()) return false;
  return true;
}

Vec2 Canvas::ScreenSize() const {
  const UiSystem* ui = system_ ? system_ : UiSystem::Current();
  return ui ? ui->ScreenSize() : Vec2{1334, 750};
}

float Canvas::ScaleFactor() const {
  const auto* scaler = node()->GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactor(ScreenSize()) : 1.f;
}

UiPlacement Canvas::RootPlacement() const {
  const Vec2 screen = ScreenSize();
  const float s = ScaleFactor();
  UiPlacement p;
  // The negative y scale flips canvas y up to screen y down. With a 2668x1500 screen and factor 2,
  // local is 1334x750 and canvas y 750 lands at 1500 - 2 * 750 = 0, the top edge.
  p.origin = {0, screen.y};
  p.scale = {s, -s};
  p.local = {0, 0, screen.x / s, screen.y / s};
  return p;
}

void Canvas::Draw(UiDrawContext& ctx) {
  if (!node()->ActiveInHierarchy() || !IsEnabled()) return;
  ctx.layer = sortingOrder;
  ctx.order = 0;
  const UiPlacement root = RootPlacement();
  Node* n = node();
  for (auto* g : n->GetComponents<Graphic>())
    if (g->IsEnabled()) g->Draw(ctx, root);
  for (size_t i = 0; i < n->ChildCount(); ++i) DrawNode(n->Child(i), root, ctx);
}

PointerTarget* Canvas::HandlerFor(Node* n, bool* refused) {
  if (refused) *refused = false;
  for (Node* up = n; up; up = up->Parent()) {
    for (auto* t : up->GetComponents<UiPointerTarget>()) {
      if (!t->HandlesPointer() || !t->IsActiveAndEnabled()) continue;
      if (refused) *refused = !t->AcceptsPointer();
      return t;
    }
    // Tested after the node's own targets, so a handler on the canvas node counts but one above it
    // does not.
    if (up->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerTarget* Canvas::PickIn(Node* n, const UiPlacement& parent, Vec2 screen) {
  if (!n->ActiveInHierarchy()) return nullptr;
  // Draw ignores a RectTransform on the canvas's own node, so picking must too, or touches would
  // miss what is shown.
  const auto* rt = n == node() ? nullptr : n->GetComponent<RectTransform>();
  const UiPlacement here = rt ? rt->PlaceIn(parent) : parent;
  // Children come first and without a test of this node's rectangle, so a child hanging outside
  // its parent can still be hit.
  for (size_t i = n->ChildCount(); i-- > 0;)
    if (PointerTarget* t = PickIn(n->Child(i), here, screen)) return t;
  const auto graphics = n->GetComponents<Graphic>();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !g->IsActiveAndEnabled() || !here.Contains(screen)) continue;
    bool refused = false;
    PointerTarget* handler = HandlerFor(n, &refused);
    return handler && !refused ? handler : g;
  }
  return nullptr;
}

PointerTarget* Canvas::Pick(Vec2 screen) {
  if (!IsActiveAndEnabled()) return nullptr;
  return PickIn(node(), RootPlacement(), screen);
}

void Canvas::Bind(TypeBuilder<Canvas>& b) {
  b.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
