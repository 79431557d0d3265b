#pragma once
// Tap and long-press recognisers bound to a node (their view): only a touch that goes down on
// the view's shape is followed. The gesture service feeds them each frame's touches and
// announces every state change to the recogniser's listeners, passing the recogniser in.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Touch.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

const char* GestureStateName(GestureState s);

class GestureService;

class Gesture {
 public:
  using Listener = std::function<void(Gesture&)>;

  explicit Gesture(Node* view) : view_(view) {}
  virtual ~Gesture() = default;

  Node* View() const { return view_.Get(); }
  GestureState State() const { return state_; }
  // Following a touch right now.
  bool IsTracking() const { return touchId_.has_value(); }
  int TouchId() const { return touchId_.value_or(0); }
  Vec2 ScreenPosition() const { return screen_; }
  Vec2 WorldPosition() const { return world_; }

  // Screen -> world for this recogniser alone (the camera that sees its view); when unset the
  // service's conversion applies.
  void SetScreenToWorld(std::function<Vec2(Vec2)> fn) { screenToWorld_ = std::move(fn); }

  // Whether a new touch starts this recogniser, decided by it alone: when set it replaces the
  // service's hit test and the rule that a touch a UI element took starts no gesture. For views
  // that are themselves UI elements, hit on their own rectangle.
  using TouchFilter = std::function<bool(const Touch&)>;
  void SetTouchFilter(TouchFilter fn) { touchFilter_ = std::move(fn); }

  int AddStateListener(Listener fn);
  void RemoveStateListener(int id);

 protected:
  friend class GestureService;
  // Called for the followed touch in the frame it is accepted and in each frame after.
  virtual void TouchUpdated(const Touch& touch, double now) = 0;
  void SetState(GestureState s);
  // Ends tracking after a final state; the recogniser waits for the next touch.
  void Finish(GestureState finalState);

  Vec2 ToWorld(Vec2 screen) const;

  Handle<Node> view_;
  GestureState state_ = GestureState::Possible;
  std::optional<int> touchId_;
  double startTime_ = 0;
  Vec2 screen_, startScreen_, world_;
  GestureService* service_ = nullptr;
  std::function<Vec2(Vec2)> screenToWorld_;
  TouchFilter touchFilter_;

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextListenerId_ = 1;
};

// A short press that barely moves: Ended on release, Failed when held too long or moved too far.
class TapGesture : public Gesture {
 public:
  using Gesture::Gesture;
  float maximumDuration = 0.3f;  // seconds from down to up
  float maximumMovement = 20.f;  // logical pixels from the press point

 protected:
  void TouchUpdated(const Touch& touch, double now) override;
};

// Held still for minimumPressDuration: Began, then Changed while the finger moves, Ended when
// it lifts. Lifting or moving too far before the minimum is Failed.
class LongPressGesture : public Gesture {
 public:
  using Gesture::Gesture;
  float minimumPressDuration = 0.5f;  // seconds
  float allowableMovement = 20.f;     // logical pixels before it begins

 protected:
  void TouchUpdated(const Touch& touch, double now) override;
};

// Matches new touches to registered recognisers and drives them. A touch that a pointer target
// took (a UI element) starts no world gesture.
class GestureService {
 public:
  using ScreenToWorld = std::function<Vec2(Vec2)>;
  using HitTester = std::function<bool(Node*, Vec2 world)>;

  GestureService();

  void Add(std::shared_ptr<Gesture> gesture);
  void Remove(const Gesture* gesture);
  bool Contains(const Gesture* gesture) const;
  size_t Count() const { return gestures_.size(); }

  // Default identity (screen pixels are world units).
  void SetScreenToWorld(ScreenToWorld fn);
  // Default: a 1 x 1 m box centred on the node's world position.
  void SetHitTester(HitTester fn);
  Vec2 ScreenToWorldPoint(Vec2 screen) const { return screenToWorld_(screen); }

  void Update(const std::vector<Touch>& touches, double now);

 private:
  std::vector<std::shared_ptr<Gesture>> gestures_;
  ScreenToWorld screenToWorld_;
  HitTester hitTester_;
};

}  // namespace eng
