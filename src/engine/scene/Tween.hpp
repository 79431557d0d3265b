#pragma once
// Value tweens owned by an object: a duration in seconds of game time, an optional delay, an
// ease (out-quad unless set), a loop style and a completion callback that runs once when the
// tween ends of itself. A tween dies with its owner.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Engine.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic,
  InBounce, OutBounce,
};
float ApplyEase(Ease e, float t);

enum class LoopType { Once, Restart, PingPong };

class Tweens;

struct TweenState {
  uint64_t id = 0;
  Handle<Object> owner;
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  Ease ease = Ease::OutQuad;
  LoopType loop = LoopType::Once;
  int loops = 1;  // -1 forever
  int loopsDone = 0;
  bool started = false;
  bool killed = false;
  bool finished = false;
  std::function<void()> begin;     // captures start values when the delay is over
  std::function<void(float)> apply;  // eased progress 0..1
  std::function<void()> onComplete;
};

// Fluent handle; safe to keep after the tween ended (calls become no-ops).
class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  // count: total runs (-1 for ever). Restart jumps back, PingPong goes back and forth.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> fn);
  // Stops it where it is; with complete, jumps to the end and runs the completion callback.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class Tweens;
  Tween(Tweens* s, uint64_t id) : system_(s), id_(id) {}
  TweenState* State() const;
  Tweens* system_ = nullptr;
  uint64_t id_ = 0;
};

class Tweens {
 public:
  // General tween: `begin` runs when it starts (after the delay), `apply` gets the eased
  // progress 0..1.
  Tween Add(const Object* owner, float duration, std::function<void()> begin, std::function<void(float)> apply);
  // Float from the value `get` returns when the tween starts to `to`.
  Tween To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
  Tween ToVec3(const Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
  Tween ToColor(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                float duration);

  void Tick(float dt);
  size_t ActiveCount() const;
  void Clear() { tweens_.clear(); }
  TweenState* Find(uint64_t id);

 private:
  std::vector<std::unique_ptr<TweenState>> tweens_;
  uint64_t nextId_ = 1;
};

// Node tweens: world position, one world coordinate of it.
Tween TweenMove(Node* node, Vec3 to, float duration);
Tween TweenMoveY(Node* node, float y, float duration);
Tween TweenLocalMove(Node* node, Vec3 to, float duration);
Tween TweenScale(Node* node, Vec3 to, float duration);

}  // namespace eng
