/*
 * Steps tap and long-press recognisers through their states from each frame's touches. The
 * service's Update pairs an idle recogniser with a touch that has just gone down, then hands it
 * that touch frame by frame through TouchUpdated until Finish lets go of it. Listeners are called
 * at once from SetState, so they can add or remove recognisers in the middle of an update. A
 * registered recogniser holds a plain pointer back to its service, which Remove clears.
 */
#include "engine/input/Gesture.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

const char* GestureStateName(GestureState s) {
  switch (s) {
    case GestureState::Possible: return "Possible";
    case GestureState::Began: return "Began";
    case GestureState::Changed: return "Changed";
    case GestureState::Ended: return "Ended";
    case GestureState::Cancelled: return "Cancelled";
    case GestureState::Failed: return "Failed";
  }
  return "?";
}

int Gesture::AddStateListener(Listener fn) {
  listeners_.push_back({nextListenerId_, std::move(fn)});
  return nextListenerId_++;
}

void Gesture::RemoveStateListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Gesture::SetState(GestureState s) {
  state_ = s;
  // Copy: a listener may remove itself or others.
  auto listeners = listeners_;
  for (auto& e : listeners) e.fn(*this);
}

// The touch is dropped first, so listeners hear the final state with IsTracking() already false.
// Possible is then set directly, without calling them: a tap reports Ended and is at once ready
// for another touch.
void Gesture::Finish(GestureState finalState) {
  touchId_.reset();
  SetState(finalState);
  state_ = GestureState::Possible;
}

// The recogniser's own conversion wins over the service's; with neither, the screen point comes
// back unchanged.
Vec2 Gesture::ToWorld(Vec2 screen) const {
  if (screenToWorld_) return screenToWorld_(screen);
  return service_ ? service_->ScreenToWorldPoint(screen) : screen;
}

// The limits are tested before the release, so letting go at 0.35 s with a 0.3 s maximum gives
// Failed, not Ended. Cancellation outranks both.
void TapGesture::TouchUpdated(const Touch& touch, double now) {
  bool tooLong = now - startTime_ > maximumDuration + 1e-6;
  bool tooFar = (touch.position - startScreen_).Length() > maximumMovement;
  if (touch.phase == TouchPhase::Cancelled) return Finish(GestureState::Cancelled);
  if (tooLong || tooFar) return Finish(GestureState::Failed);
  if (touch.phase == TouchPhase::Ended) Finish(GestureState::Ended);
}

void LongPressGesture::TouchUpdated(const Touch& touch, double now) {
  bool begun = state_ == GestureState::Began || state_ == GestureState::Changed;
  if (touch.phase == TouchPhase::Cancelled) return Finish(GestureState::Cancelled);
  if (!begun) {
    // Lifting ends the press before the timer is looked at: a release in the frame the minimum
    // passes still counts as too short.
    if (touch.phase == TouchPhase::Ended) return Finish(GestureState::Failed);
    if ((touch.position - startScreen_).Length() > allowableMovement) return Finish(GestureState::Failed);
    // The slack of 1e-6 lets a sum of frame times that lands a hair short of the minimum still
    // count.
    if (now - startTime_ + 1e-6 >= minimumPressDuration) SetState(GestureState::Began);
    return;
  }
  if (touch.phase == TouchPhase::Ended) return Finish(GestureState::Ended);
  if (touch.delta.x != 0 || touch.delta.y != 0) SetState(GestureState::Changed);
}

GestureService::GestureService() {
  SetScreenToWorld(nullptr);
  SetHitTester(nullptr);
}

void GestureService::SetScreenToWorld(ScreenToWorld fn) {
  screenToWorld_ = fn ? std::move(fn) : [](Vec2 p) { return p; };
}

void GestureService::SetHitTester(HitTester fn) {
  hitTester_ = fn ? std::move(fn) : [](Node* n, Vec2 w) {
    Vec2 d = w - n->Position().xy();
    return std::abs(d.x) <= 0.5f && std::abs(d.y) <= 0.5f;
  };
}

void GestureService::Add(std::shared_ptr<Gesture> gesture) {
  if (!gesture || Contains(gesture.get())) return;
  gesture->service_ = this;
  gestures_.push_back(std::move(gesture));
}

// Resets the recogniser without telling its listeners. Update may still hold it in its copied list
// and knows by the cleared service_ to skip it.
void GestureService::Remove(const Gesture* gesture) {
  auto it = std::find_if(gestures_.begin(), gestures_.end(), [&](auto& g) { return g.get() == gesture; });
  if (it == gestures_.end()) return;
  (*it)->service_ = nullptr;
  (*it)->touchId_.reset();
  (*it)->state_ = GestureState::Possible;
  gestures_.erase(it);
}

bool GestureService::Contains(const Gesture* gesture) const {
  return std::any_of(gestures_.begin(), gestures_.end(), [&](auto& g) { return g.get() == gesture; });
}

void GestureService::Update(const std::vector<Touch>& touches, double now) {
  // Listeners may add or remove recognisers; work on a copy and skip the removed ones.
  auto gestures = gestures_;
  for (auto& g : gestures) {
    if (g->service_ != this) continue;
    Node* view = g->View();
    if (!view || !view->ActiveInHierarchy()) {
      // An inactive view cancels the touch but leaves the recogniser registered; a view that is
      // gone also takes the recogniser out.
      if (g->IsTracking()) g->Finish(GestureState::Cancelled);
      if (!view) Remove(g.get());
      continue;
    }
    if (g->IsTracking()) {
      auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == g->TouchId(); });
      // With the followed id gone from the list no release can arrive any more, so waiting would
      // leave the recogniser stuck.
      if (it == touches.end()) {
        g->Finish(GestureState::Cancelled);
        continue;
      }
      g->screen_ = it->position;
      g->world_ = g->ToWorld(it->position);
      g->TouchUpdated(*it, now);
      continue;
    }
    for (const Touch& t : touches) {
      if (t.phase != TouchPhase::Began) continue;
      Vec2 world = g->ToWorld(t.position);
      if (g->touchFilter_ ? !g->touchFilter_(t) : t.takenByPointerTarget || !hitTester_(view, world)) continue;
      g->touchId_ = t.id;
      g->startTime_ = t.startTime;
      g->startScreen_ = g->screen_ = t.position;
      g->world_ = world;
      // A press whose minimum is zero begins at once.
      g->TouchUpdated(t, now);
      // One touch per recogniser, but the same touch can start several recognisers, since nothing
      // here marks it as used.
      break;
    }
  }
}

}  // namespace eng
