/*
 * Finds out how readable texts are by rendering them: one capture of the finished frame is the
 * reference, then each text that passes the state, opacity and cover checks is hidden for one
 * further capture and the two images are compared pixel by pixel. The checks come first because
 * each measured text costs a whole capture. The frame must not change between captures, since any
 * other difference would be counted as letters.
 */
#include "engine/ui/ContrastCheck.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Image.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiPointerTarget.hpp"

namespace eng {

namespace {

// Undoes the sRGB curve for one channel: 10 (0.039) still falls on the straight part near black,
// 11 (0.043) already takes the power.
float Channel(uint8_t v) {
  const float c = v / 255.f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The largest change in a single colour channel; alpha is left out.
int Difference(const Rgba& a, const Rgba& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

template <typename T>
void Collect(Node* n, std::vector<T*>& out) {
  n->GetComponentsInChildren(out);
}

// Whether `a` is drawn after `b` (both under one canvas): later in a walk from the common parent.
bool DrawnAfter(const Node* a, const Node* b) {
  // Both paths run from the root down, so the first index where they differ is where the branches
  // part. Nodes without a common root part at 0, where the parent is null, and the answer is
  // false.
  std::vector<const Node*> pa, pb;
  for (const Node* n = a; n; n = n->Parent()) pa.insert(pa.begin(), n);
  for (const Node* n = b; n; n = n->Parent()) pb.insert(pb.begin(), n);
  size_t i = 0;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
  if (i == pa.size() || i == pb.size()) return i == pb.size();  // an ancestor is drawn first
  const Node* parent = pa[i]->Parent();
  for (size_t k = 0; parent && k < parent->ChildCount(); ++k) {
    if (parent->Child(k) == pa[i]) return false;
    if (parent->Child(k) == pb[i]) return true;
  }
  return false;
}

// A text under a dialog's shade (or another screen) is not there to be read until that closes:
// the element a touch at its centre reaches is drawn over it.
bool Covered(const Node* text, Vec2 centre, bool world) {
  InputSystem* in = InputSystem::Current();
  if (!in) return false;
  const PointerTarget* top = in->Pointers().Pick(centre);
  if (!top) return false;
  // Every screen element is drawn over the world.
  if (world) return dynamic_cast<const UiPointerTarget*>(top) != nullptr;
  const Node* n = top->node();
  // A touch on a button's label may be taken by the button above it in the tree, so a hit on the
  // text's own node or an ancestor is no cover.
  for (const Node* up = text; up; up = up->Parent())
    if (up == n) return false;
  return DrawnAfter(n, text);
}

}  // namespace

float RelativeLuminance(const Rgba& c) {
  return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

// The arguments may come in either order. Black against white gives 1.05 / 0.05 = 21, equal
// luminances give 1.
float ContrastRatio(float l1, float l2) {
  const float hi = std::max(l1, l2), lo = std::min(l1, l2);
  return (hi + 0.05f) / (lo + 0.05f);
}

float TextContrastFrom(const Image& with, const Image& without) {
  if (with.width != without.width || with.height != without.height) return 0;
  int most = 0;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) most = std::max(most, Difference(with.At(x, y), without.At(x, y)));
  // Fewer than a few levels of change: nothing of the text is on screen.
  if (most < 8) return 0;
  // Within 80% of the strongest change: for 200 the core starts at 160, while for 9 the product
  // rounds down to 7 and the floor of 8 applies.
  const int core = std::max(8, most * 8 / 10);
  std::vector<float> ratios;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const Rgba a = with.At(x, y), b = without.At(x, y);
      if (Difference(a, b) >= core) ratios.push_back(ContrastRatio(RelativeLuminance(a), RelativeLuminance(b)));
    }
  if (ratios.empty()) return 0;
  // With 50 ratios this is index 5, the sixth lowest; with fewer than ten it is the lowest itself.
  // Only that one position has to be in order, so no full sort is needed.
  const size_t at = ratios.size() / 10;
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(at), ratios.end());
  return ratios[at];
}

std::vector<TextContrast> MeasureTextContrast(Engine& engine) {
  std::vector<TextContrast> out;
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  if (!render) return out;
  const Image with = render->CaptureScreen();
  if (with.Empty()) return out;
  std::vector<UIText*> labels;
  std::vector<TextMesh*> worldTexts;
  for (size_t i = 0; i < engine.SceneRoot()->ChildCount(); ++i) {
    Collect(engine.SceneRoot()->Child(i), labels);
    Collect(engine.SceneRoot()->Child(i), worldTexts);
  }
  // The letters are shown again before the images are compared, so the next text is measured
  // against a complete frame. A real ratio is never below 1, so 0 means there is nothing to report
  // and the text is left out.
  auto measure = [&](auto* t, const std::string& text) {
    t->fillHidden = true;
    const Image without = render->CaptureScreen();
    t->fillHidden = false;
    const float ratio = TextContrastFrom(with, without);
    if (ratio > 0) out.push_back({t->node()->Path(), text, ratio});
  };
  for (UIText* t : labels) {
    const RectF r = t->ShownRect();
    if (t->IsActiveAndEnabled() && !t->text.empty() && t->ShownColor().a > 0.5f &&
        !Covered(t->node(), {r.x + r.w / 2, r.y + r.h / 2}, false))
      measure(t, t->text);
  }
  const Camera* camera = Camera::Main();
  // World texts are tested for cover at their node's projected position, and only a screen element
  // there counts.
  for (TextMesh* t : worldTexts) {
    const Vec3 at = camera ? camera->WorldToScreen(t->node()->Position()) : Vec3{};
    if (t->IsActiveAndEnabled() && !t->text.empty() && t->color.a > 0.5f && !Covered(t->node(), {at.x, at.y}, true))
      measure(t, t->text);
  }
  return out;
}

}  // namespace eng
