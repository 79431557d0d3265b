#include "engine/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

namespace {

RectF ScreenRectOf(const UiPointerTarget* t) {
  const auto* rt = t ? t->node()->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->ScreenRect() : RectF{};
}

Vec2 Centre(const RectF& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Screen directions: y grows downwards.
Vec2 DirVector(FocusDir d) {
  switch (d) {
    case FocusDir::Up: return {0, -1};
    case FocusDir::Down: return {0, 1};
    case FocusDir::Left: return {-1, 0};
    case FocusDir::Right: return {1, 0};
  }
  return {};
}

uint64_t KeyOf(const Node* n) {
  return (static_cast<uint64_t>(n->Id().index) << 32) | n->Id().generation;
}

// The gap between two spans, 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max(0.f, std::max(a0, b0) - std::min(a1, b1)); }

}  // namespace

std::vector<UiPointerTarget*> FocusNavigator::Candidates(Node* root, Vec2 screen) {
  std::vector<UiPointerTarget*> all;
  if (!root || !root->ActiveInHierarchy()) return all;
  root->GetComponentsInChildren(all);
  std::vector<std::pair<RectF, UiPointerTarget*>> shown;
  for (UiPointerTarget* t : all) {
    if (!t->CanFocus()) continue;
    const RectF r = ScreenRectOf(t);
    // Parked off screen (a grid waiting beside the visible one) or of no size: not reachable.
    if (r.w <= 0 || r.h <= 0 || r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= screen.x || r.y >= screen.y) continue;
    shown.emplace_back(r, t);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto& a, const auto& b) { return Centre(a.first).y < Centre(b.first).y; });
  // Rows: what lies level with the row's first element, then left to right within the row.
  std::vector<UiPointerTarget*> out;
  for (size_t i = 0; i < shown.size();) {
    size_t j = i + 1;
    const float y = Centre(shown[i].first).y;
    while (j < shown.size() &&
           std::abs(Centre(shown[j].first).y - y) <= std::min(shown[i].first.h, shown[j].first.h) / 2)
      ++j;
    std::stable_sort(shown.begin() + static_cast<long>(i), shown.begin() + static_cast<long>(j),
                     [](const auto& a, const auto& b) { return Centre(a.first).x < Centre(b.first).x; });
    for (size_t k = i; k < j; ++k) out.push_back(shown[k].second);
    i = j;
  }
  return out;
}

UiPointerTarget* FocusNavigator::Neighbour(const std::vector<UiPointerTarget*>& items, const UiPointerTarget* from,
                                           FocusDir dir) {
  if (!from) return nullptr;
  const RectF a = ScreenRectOf(from);
  const Vec2 ca = Centre(a), v = DirVector(dir);
  const bool vertical = dir == FocusDir::Up || dir == FocusDir::Down;
  UiPointerTarget* best = nullptr;
  float bestScore = 0;
  for (UiPointerTarget* t : items) {
    if (t == from) continue;
    const RectF b = ScreenRectOf(t);
    const Vec2 d = Centre(b) - ca;
    const float along = d.x * v.x + d.y * v.y;
    if (along <= 0.5f) continue;
    const float across = std::abs(vertical ? d.x : d.y);
    const float laneGap = vertical ? Gap(a.x, a.x + a.w, b.x, b.x + b.w) : Gap(a.y, a.y + a.h, b.y, b.y + b.h);
    if (laneGap > 0 && across > along * 1.732f) continue;  // outside the 60-degree cone
    const float score = along + 2 * (laneGap > 0 ? across : across / 4);
    if (!best || score < bestScore) {
      best = t;
      bestScore = score;
    }
  }
  return best;
}

void FocusNavigator::Remember() {
  if (scopeRoot_ && focused_) memory_[KeyOf(scopeRoot_.Get())] = {scope_.serial, focused_};
}

void FocusNavigator::TakeScope(const FocusScope& scope) {
  const bool same = scope.root == scopeRoot_.Get() && scope.serial == scope_.serial;
  if (same) {
    scope_.first = scope.first;
    scope_.takeMove = scope.takeMove;
    return;
  }
  Remember();
  // A screen that comes up over play (the result, pause) starts a grace: the jump the player was
  // pressing as the level ended must not press its first button.
  graceLeft_ = scope.overPlay ? kFromPlayGrace : 0.f;
  scope_ = scope;
  scopeRoot_ = Handle<Node>(scope.root);
  focused_ = {};
  if (!scope.root) return;
  auto it = memory_.find(KeyOf(scope.root));
  if (it != memory_.end() && it->second.serial == scope.serial && it->second.target &&
      it->second.target->CanFocus())
    focused_ = it->second.target;
  std::erase_if(memory_, [](const auto& m) { return !m.second.target; });
}

bool FocusNavigator::Holds(const UiPointerTarget* t) const {
  // What Candidates would keep, for one element: no walk over the whole screen each frame.
  if (!t || !t->CanFocus()) return false;
  bool under = false;
  for (const Node* n = t->node(); n && !under; n = n->Parent()) under = n == scopeRoot_.Get();
  const RectF r = ScreenRectOf(t);
  return under && r.w > 0 && r.h > 0 && r.x + r.w > 0 && r.y + r.h > 0 && r.x < screen_.x && r.y < screen_.y;
}

void FocusNavigator::Refocus(std::optional<Vec2> near) {
  const auto items = Candidates(scopeRoot_.Get(), screen_);
  focused_ = {};
  if (items.empty()) return;
  if (!near) {
    const bool firstShown =
        scope_.first && std::find(items.begin(), items.end(), scope_.first) != items.end();
    focused_ = Handle<UiPointerTarget>(firstShown ? scope_.first : items.front());
    return;
  }
  UiPointerTarget* best = items.front();
  float bestD = 1e30f;
  for (UiPointerTarget* t : items) {
    const Vec2 d = Centre(ScreenRectOf(t)) - *near;
    if (d.x * d.x + d.y * d.y < bestD) {
      bestD = d.x * d.x + d.y * d.y;
      best = t;
    }
  }
  focused_ = Handle<UiPointerTarget>(best);
}

void FocusNavigator::Update(const FocusScope& scope, InputSystem* input, bool blocked, float dt) {
  if (const UiSystem* ui = UiSystem::Current()) screen_ = ui->ScreenSize();
  TakeScope(scope);
  if (!scopeRoot_) {
    heldDir_ = -1;
    return;
  }
  // The focused element went away (hidden, locked, slid off): the nearest one takes over, or
  // the natural one when nothing was focused yet. Not while an animation runs: a page sliding
  // in brings the focused element onto the screen.
  if (!focused_) {
    Refocus(std::nullopt);
  } else if (!blocked && !Holds(focused_.Get())) {
    Refocus(Centre(ScreenRectOf(focused_.Get())));
  }
  if (!input) return;
  if (input->PointerActiveThisFrame()) ringVisible_ = false;

  // Directions pressed this frame, then repeats of the one held.
  int pressed = -1;
  auto down = [&](Key k, PadButton p, FocusDir d) {
    if (input->GetKeyDown(k) || input->GetPadButtonDown(p)) pressed = static_cast<int>(d);
  };
  down(Key::Up, PadButton::DPadUp, FocusDir::Up);
  down(Key::Down, PadButton::DPadDown, FocusDir::Down);
  down(Key::Left, PadButton::DPadLeft, FocusDir::Left);
  down(Key::Right, PadButton::DPadRight, FocusDir::Right);
  const Vec2 stick = input->PadStick();
  int stickDir = -1;
  if (std::max(std::abs(stick.x), std::abs(stick.y)) >= kStickPush)
    stickDir = static_cast<int>(std::abs(stick.x) >= std::abs(stick.y) ? (stick.x > 0 ? FocusDir::Right : FocusDir::Left)
                                                                        : (stick.y > 0 ? FocusDir::Up : FocusDir::Down));
  if (stickDir >= 0 && !stickWasPushed_) pressed = stickDir;
  stickWasPushed_ = stickDir >= 0;

  auto held = [&](int d) {
    switch (static_cast<FocusDir>(d)) {
      case FocusDir::Up: return input->GetKey(Key::Up) || input->GetPadButton(PadButton::DPadUp) || stickDir == d;
      case FocusDir::Down: return input->GetKey(Key::Down) || input->GetPadButton(PadButton::DPadDown) || stickDir == d;
      case FocusDir::Left: return input->GetKey(Key::Left) || input->GetPadButton(PadButton::DPadLeft) || stickDir == d;
      case FocusDir::Right: return input->GetKey(Key::Right) || input->GetPadButton(PadButton::DPadRight) || stickDir == d;
    }
    return false;
  };
  int step = pressed;
  if (pressed >= 0) {
    heldDir_ = pressed;
    heldFor_ = 0;
    nextRepeat_ = kRepeatDelay;
  } else if (heldDir_ >= 0 && held(heldDir_)) {
    heldFor_ += dt;
    if (heldFor_ >= nextRepeat_) {
      step = heldDir_;
      nextRepeat_ += kRepeatInterval;
    }
  } else {
    heldDir_ = -1;
  }

  const bool tab = input->GetKeyDown(Key::Tab);
  const bool press = input->GetKeyDown(Key::Return) || input->GetKeyDown(Key::Space) ||
                     input->GetPadButtonDown(PadButton::A);
  const bool back = input->GetKey(Key::LeftShift) || input->GetKey(Key::RightShift);
  if (graceLeft_ > 0) {
    // Space and A are also the jump: Enter presses at once.
    graceLeft_ -= dt;
    if (press && !input->GetKeyDown(Key::Return) && step < 0 && !tab) return;
  }
  if (blocked) {
    // A move made while a screen pops in or shrinks away is kept and made once it stands still
    // (a press is not: it could confirm something the player has not seen yet).
    heldDir_ = -1;
    if (tab || step >= 0) {
      pending_ = tab ? (back ? kPendingBackTab : kPendingTab) : step;
      pendingFor_ = 0;
    } else if (pending_ != kNoPending && (pendingFor_ += dt) > kPendingSeconds) {
      pending_ = kNoPending;
    }
    return;
  }
  if (step < 0 && !tab && !press && pending_ != kNoPending) {
    const int was = pending_;
    pending_ = kNoPending;
    if (was == kPendingTab || was == kPendingBackTab)
      Next(was == kPendingBackTab);
    else
      Move(static_cast<FocusDir>(was));
    return;
  }
  pending_ = kNoPending;
  if (step < 0 && !tab && !press) return;
  if (press) {
    input->ConsumeDown(Key::Return);
    input->ConsumeDown(Key::Space);
    input->ConsumeDown(PadButton::A);
  }
  if (!ringVisible_ && focused_) {
    // The first key after a mouse or touch only shows where the focus is.
    ringVisible_ = true;
    return;
  }
  if (tab)
    Next(back);
  else if (step >= 0)
    Move(static_cast<FocusDir>(step));
  else
    Press();
}

bool FocusNavigator::Move(FocusDir dir) {
  ringVisible_ = true;
  UiPointerTarget* from = focused_.Get();
  if (!from) {
    Refocus(std::nullopt);
    return static_cast<bool>(focused_);
  }
  if ((dir == FocusDir::Left || dir == FocusDir::Right) && from->FocusAdjust(dir == FocusDir::Left ? -1 : 1))
    return true;
  if (scope_.takeMove && scope_.takeMove(dir)) return true;
  const auto items = Candidates(scopeRoot_.Get(), screen_);
  UiPointerTarget* to = Neighbour(items, from, dir);
  if (to) focused_ = Handle<UiPointerTarget>(to);
  return to != nullptr;
}

void FocusNavigator::Next(bool backwards) {
  ringVisible_ = true;
  const auto items = Candidates(scopeRoot_.Get(), screen_);
  if (items.empty()) return;
  auto it = std::find(items.begin(), items.end(), focused_.Get());
  if (it == items.end()) {
    focused_ = Handle<UiPointerTarget>(backwards ? items.back() : items.front());
    return;
  }
  const long n = static_cast<long>(items.size());
  const long i = ((it - items.begin()) + (backwards ? n - 1 : 1)) % n;
  focused_ = Handle<UiPointerTarget>(items[static_cast<size_t>(i)]);
}

bool FocusNavigator::Press() {
  ringVisible_ = true;
  UiPointerTarget* t = focused_.Get();
  if (!t || !t->CanFocus()) return false;
  t->FocusPress();
  return true;
}

void FocusNavigator::Focus(UiPointerTarget* target) {
  focused_ = Handle<UiPointerTarget>(target);
}

void FocusNavigator::Draw(DrawList& list, DrawKey key) const {
  if (!RingVisible()) return;
  const RectF r = ScreenRectOf(focused_.Get());
  if (r.w <= 0 || r.h <= 0) return;
  // Thicker on larger screens, so it reads the same at every size.
  const float k = std::max(1.f, screen_.y / 750.f);
  const float ring = kRingWidth * k;
  auto band = [&](float inset, Rgba color) {
    // Four filled bars around the rectangle grown by `inset`.
    const float x0 = r.x - inset - ring, y0 = r.y - inset - ring;
    const float w = r.w + 2 * (inset + ring), h = r.h + 2 * (inset + ring);
    auto bar = [&](float x, float y, float bw, float bh) {
      list.AddRect({{x + bw / 2, y + bh / 2}, {bw, bh}, 0.f, color, true}, key);
    };
    bar(x0, y0, w, ring);
    bar(x0, y0 + h - ring, w, ring);
    bar(x0, y0 + ring, ring, h - 2 * ring);
    bar(x0 + w - ring, y0 + ring, ring, h - 2 * ring);
  };
  band(2.f * k + ring, Rgba{20, 20, 28, 255});
  band(2.f * k, Rgba{255, 214, 64, 255});
}

}  // namespace eng
