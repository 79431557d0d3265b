/*
 * Moves values from a start to a target over game time, one step per Tick. The factories wrap a
 * getter and a setter as a begin/apply pair and pass it to Add, which stores the state and returns
 * a handle. A handle keeps only the system pointer and an id and looks the state up on each call,
 * so it finds nothing once Tick has erased it. Tick waits out the delay, runs begin, then apply,
 * and fires the completion callback after the last run.
 */
#include "engine/scene/Tween.hpp"

#include <cmath>

namespace eng {
namespace {
// Frame times summed in floats fall a hair short of a duration they should reach: five 0.02 s
// frames must end a 0.1 s tween (seconds).
constexpr float kTimeSlack = 1e-5f;
}  // namespace

float ApplyEase(Ease e, float t) {
  constexpr float kPi = 3.14159265358979f;
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  // Four parabolas that meet at 1, since 2.75 squared is 7.5625. For x = 0.5 the second arc
  // applies: x becomes about -0.045 and the result is 0.0156 + 0.75, about 0.766.
  auto outBounce = [](float x) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) { x -= 1.5f / d1; return n1 * x * x + 0.75f; }
    if (x < 2.5f / d1) { x -= 2.25f / d1; return n1 * x * x + 0.9375f; }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
  };
  t = Clamp(t, 0, 1);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // 2^-10 is about 0.001, not 0, so the exact ends are pinned here and in the elastic cases; the
    // clamp above makes the equality tests hit.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    // Dips below 0 first: t = 0.5 gives about -0.088, so apply can receive progress outside 0..1.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
  }
  return t;
}

TweenState* Tween::State() const { return system_ ? system_->Find(id_) : nullptr; }

Tween& Tween::SetEase(Ease e) {
  if (auto* s = State()) s->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto* s = State()) s->delay = seconds;
  return *this;
}
// Tick compares the count after a run, so 0 plays once like 1, and any negative count repeats for
// ever.
Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* s = State()) {
    s->loops = count;
    s->loop = type;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* s = State()) s->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill(bool complete) {
  auto* s = State();
  if (!s || s->killed || s->finished) return;
  // Set before the callbacks so that a Kill made from inside one returns at once. Completion eases
  // to 1 even on a backward PingPong run, so it ends at the target.
  s->killed = true;
  if (complete && s->owner) {
    // A tween still in its delay has no start value yet; begin captures it before apply reads it.
    if (!s->started && s->begin) s->begin();
    if (s->apply) s->apply(ApplyEase(s->ease, 1));
    if (s->onComplete) s->onComplete();
  }
}
bool Tween::IsActive() const {
  auto* s = State();
  return s && !s->killed && !s->finished && s->owner;
}

TweenState* Tweens::Find(uint64_t id) {
  for (auto& t : tweens_)
    if (t->id == id) return t.get();
  return nullptr;
}

Tween Tweens::Add(const Object* owner, float duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto s = std::make_unique<TweenState>();
  s->id = nextId_++;
  s->owner = Handle<Object>(owner);
  s->duration = std::max(0.f, duration);
  s->begin = std::move(begin);
  s->apply = std::move(apply);
  uint64_t id = s->id;
  tweens_.push_back(std::move(s));
  return Tween(this, id);
}

Tween Tweens::To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  // Shared by the two closures: begin fills it after the delay, so changes made to the value while
  // waiting count, and apply reads it.
  auto from = std::make_shared<float>(0.f);
  return Add(owner, duration, [from, get] { *from = get(); },
             [from, set, to](float t) { set(Lerp(*from, to, t)); });
}

Tween Tweens::ToVec3(const Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                     float duration) {
  auto from = std::make_shared<Vec3>();
  return Add(owner, duration, [from, get] { *from = get(); },
             [from, set, to](float t) { set(Lerp(*from, to, t)); });
}

Tween Tweens::ToColor(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration) {
  auto from = std::make_shared<Color>();
  return Add(owner, duration, [from, get] { *from = get(); },
             [from, set, to](float t) {
               const Color& f = *from;
               set({Lerp(f.r, to.r, t), Lerp(f.g, to.g, t), Lerp(f.b, to.b, t), Lerp(f.a, to.a, t)});
             });
}

void Tweens::Tick(float dt) {
  size_t n = tweens_.size();  // tweens added by callbacks start next frame
  for (size_t i = 0; i < n; ++i) {
    TweenState* s = tweens_[i].get();
    if (s->killed || s->finished) continue;
    if (!s->owner) {
      s->killed = true;
      continue;
    }
    float remaining = dt;
    if (!s->started) {
      // With a delay of 0.05 and frames of 0.02, two frames leave 0.01; the third starts the tween
      // with the other 0.01 already elapsed.
      if (s->delay > remaining + kTimeSlack) {
        s->delay -= remaining;
        continue;
      }
      remaining = std::max(0.f, remaining - s->delay);
      s->delay = 0;
      s->started = true;
      if (s->begin) s->begin();
    }
    s->elapsed += remaining;
    // One frame can span several runs: duration 0.1 and elapsed 0.25 apply the end twice, then t =
    // 0.5, if the loop count allows.
    for (;;) {
      bool backwards = s->loop == LoopType::PingPong && (s->loopsDone % 2 == 1);
      float t = s->duration > 0 && s->elapsed + kTimeSlack < s->duration ? s->elapsed / s->duration : 1.f;
      if (s->apply) s->apply(ApplyEase(s->ease, backwards ? 1 - t : t));
      if (t < 1 || !s->owner || s->killed) break;
      s->loopsDone++;
      if (s->loops >= 0 && s->loopsDone >= s->loops) {
        // Marked first, so that a Kill inside onComplete does not run it again.
        s->finished = true;
        if (s->onComplete) s->onComplete();
        break;
      }
      // The overshoot goes to the next run; max covers a run that the slack ended slightly early.
      s->elapsed = std::max(0.f, s->elapsed - s->duration);
      // With no duration t is always 1, so an endless tween would spin here; it gets one run per
      // Tick instead.
      if (s->duration <= 0) break;
    }
  }
  std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& s) { return s->killed || s->finished; });
}

size_t Tweens::ActiveCount() const {
  size_t n = 0;
  for (auto& t : tweens_) n += (!t->killed && !t->finished && t->owner) ? 1 : 0;
  return n;
}

static Tweens* System() {
  Engine* e = Engine::Instance();
  return e ? &e->TweenSystem() : nullptr;
}

Tween TweenMove(Node* node, Vec3 to, float duration) {
  auto* s = System();
  if (!s || !node) return {};
  // The closures use h unchecked: node is also the owner, which Tick and Kill test before calling
  // them.
  Handle<Node> h(node);
  return s->ToVec3(node, [h] { return h->Position(); }, [h](Vec3 v) { h->SetPosition(v); }, to, duration);
}

Tween TweenMoveY(Node* node, float y, float duration) {
  auto* s = System();
  if (!s || !node) return {};
  Handle<Node> h(node);
  // Re-reads the position at each step, so x and z set by other code meanwhile are kept.
  return s->To(node, [h] { return h->Position().y; },
               [h](float v) { Vec3 p = h->Position(); p.y = v; h->SetPosition(p); }, y, duration);
}

Tween TweenLocalMove(Node* node, Vec3 to, float duration) {
  auto* s = System();
  if (!s || !node) return {};
  Handle<Node> h(node);
  return s->ToVec3(node, [h] { return h->LocalPosition(); }, [h](Vec3 v) { h->SetLocalPosition(v); }, to, duration);
}

Tween TweenScale(Node* node, Vec3 to, float duration) {
  auto* s = System();
  if (!s || !node) return {};
  Handle<Node> h(node);
  return s->ToVec3(node, [h] { return h->LocalScale(); }, [h](Vec3 v) { h->SetLocalScale(v); }, to, duration);
}

}  // namespace eng
