#include "actors/UiBoxFollow.hpp"

#include <algorithm>
#include <cmath>

#include "actors/DraggableWidget.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameCtrl.hpp"
#include "game/SceneLookup.hpp"
#include "ui/PlayUI.hpp"

namespace {

constexpr float kHeld = 0.02f;  // m a box may fall short of its element before the element waits

eng::Vec2 HalfSize(const eng::Node& box) {
  if (const auto* c = box.GetComponent<eng::BoxCollider2D>()) {
    const eng::Vec2 s = c->Size();
    const eng::Vec2 scale = box.LossyScale();
    return {std::fabs(s.x * scale.x) * 0.5f, std::fabs(s.y * scale.y) * 0.5f};
  }
  return {0.5f, 0.5f};
}

bool PassesThrough(const eng::Collider2D& c) {
  if (c.IsTrigger()) return true;
  const int layer = c.node()->Layer();
  for (const char* name : {"Border", "UIWorld", "Fragment"})
    if (layer == eng::Layers::FromName(name)) return true;
  return false;
}

bool IsOwn(const eng::Collider2D& c, const eng::Node* self) {
  for (const eng::Node* n = c.node(); n; n = n->Parent())
    if (n == self) return true;
  return false;
}

void SetSolid(eng::Node& box, bool solid) {
  for (auto* c : box.GetComponents<eng::Collider2D>()) c->SetEnabled(solid);
}

}  // namespace

bool UiBoxFollow::IsFree(eng::Vec2 at, eng::Vec2 half, const eng::Node* self) {
  eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
  if (!world) return true;
  const eng::Vec2 h{std::max(0.f, half.x - kInset), std::max(0.f, half.y - kInset)};
  // A grid of probes no farther apart than the thinnest wall a level builds (0.5 m).
  const int nx = std::max(2, static_cast<int>(std::ceil(2 * h.x / 0.4f)) + 1);
  const int ny = std::max(2, static_cast<int>(std::ceil(2 * h.y / 0.4f)) + 1);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const eng::Vec2 p{at.x - h.x + 2 * h.x * i / (nx - 1), at.y - h.y + 2 * h.y * j / (ny - 1)};
      for (eng::Collider2D* c : world->OverlapCircleAll(p, 0.01f))
        if (!PassesThrough(*c) && !IsOwn(*c, self)) return false;
    }
  return true;
}

eng::Vec2 UiBoxFollow::Reach(eng::Vec2 from, eng::Vec2 to, eng::Vec2 half, const eng::Node* self) {
  auto sweep = [&](eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const int n = std::max(1, static_cast<int>(std::ceil(len / kStep)));
    eng::Vec2 last = a;
    for (int i = 1; i <= n; ++i) {
      const eng::Vec2 p = a + d * (static_cast<float>(i) / n);
      if (!IsFree(p, half, self)) break;
      last = p;
    }
    return last;
  };
  eng::Vec2 at = sweep(from, to);
  // Stopped: slide along the obstacle, across and then up or down.
  if (at.x != to.x || at.y != to.y) {
    at = sweep(at, {to.x, at.y});
    at = sweep(at, {at.x, to.y});
  }
  return at;
}

PlayUI* UiBoxFollow::LendingScreen(const char* who) {
  GameCtrl* gc = GameCtrl::Instance();
  PlayUI* ui = gc ? ComponentOn<PlayUI>(gc->playUI, "playUI", "PlayUI") : nullptr;
  if (!ui) eng::Log::ErrorS(who, ": no play screen to lend its elements");
  return ui;
}

void UiBoxFollow::Begin(eng::ObjectId owner, std::vector<Entry> entries) {
  owner_ = owner;
  entries_ = std::move(entries);
  returned_ = false;
  for (Entry& e : entries_) {
    DraggableWidget* w = e.element.Get();
    if (!w) {
      eng::Log::Error("UiBoxFollow: a play-screen element is missing");
      continue;
    }
    const eng::Vec2 home = w->Claim(owner_);
    if (e.homePos) *e.homePos = home;
    w->SetEnabled(e.draggable);
    if (!e.box) eng::Log::ErrorS("UiBoxFollow: no box follows ", w->node()->Path());
    Place(e, true);
  }
}

void UiBoxFollow::Place(Entry& e, bool first) {
  DraggableWidget* w = e.element.Get();
  eng::Node* box = e.box.Get();
  eng::Camera* camera = eng::Camera::Main();
  eng::RectTransform* rect = w ? w->Target() : nullptr;
  if (!box || !rect || !camera) return;
  const eng::Vec2 target = camera->ScreenToWorld(rect->ScreenCenter(), 0).xy();
  const eng::Vec2 half = HalfSize(*box);
  const eng::Vec2 at = box->Position().xy();
  if (first || !e.solid) {
    // A ghost goes wherever its element is and turns solid once it is out in the open. At the
    // level's start the rest of the level is not in the physics world yet: every box starts as
    // a ghost and looks around in the first late step.
    box->SetPosition({target, box->Position().z});
    e.solid = !first && IsFree(target, half, box);
    SetSolid(*box, e.solid);
    return;
  }
  const eng::Vec2 reached = Reach(at, target, half, box);
  box->SetPosition({reached, box->Position().z});
  const eng::Vec2 gap = target - reached;
  if (std::fabs(gap.x) > kHeld || std::fabs(gap.y) > kHeld)
    w->PlaceAtScreen(camera->WorldToScreen({reached, 0}).xy());
}

void UiBoxFollow::Step() {
  if (returned_) return;
  GameCtrl* gc = GameCtrl::Instance();
  if (gc && gc->HasLevelResult()) {
    // The level is decided: the buttons go home for the result screen, the boxes stay put.
    End();
    return;
  }
  const bool playing = !gc || gc->GameState() == EGameState::Play;
  for (Entry& e : entries_) {
    if (!e.element || !e.element->IsClaimedBy(owner_)) continue;
    if (playing) {
      Place(e, false);
      continue;
    }
    // Paused or reading the hint, the world stands still: a finger still on a button cannot
    // carry it away from its box.
    eng::Camera* camera = eng::Camera::Main();
    eng::RectTransform* rect = e.element->Target();
    if (!e.draggable || !e.box || !camera || !rect) continue;
    const eng::Vec2 at = camera->WorldToScreen({e.box->Position().xy(), 0}).xy();
    const eng::Vec2 off = at - rect->ScreenCenter();
    if (std::fabs(off.x) > 0.5f || std::fabs(off.y) > 0.5f) e.element->PlaceAtScreen(at);
  }
}

void UiBoxFollow::End() {
  returned_ = true;
  for (Entry& e : entries_)
    if (DraggableWidget* w = e.element.Get()) w->Return(owner_);
}
