#pragma once
// Timed routines as C++ coroutines: a component writes
//   eng::Routine Blink() { for (;;) { Toggle(); co_await eng::WaitSeconds(0.5f); } }
// and starts it with StartRoutine(Blink()). The routine runs at once up to its first wait and
// is resumed by the engine's scheduler once per frame, after Update.
#include "engine/compat/Coroutine.hpp"
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { NextFrame, Seconds, EndOfFrame };

struct RoutineWait {
  WaitKind kind = WaitKind::NextFrame;
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  // Runs up to the next wait; returns what it now waits for.
  RoutineWait Resume() {
    if (!Done()) h_.resume();
    return h_ ? h_.promise().wait : RoutineWait{};
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  HandleType h_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time.
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {{WaitKind::Seconds, seconds}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
// Resumes after the frame's late update and tweens, before deferred destroys and drawing.
inline detail::WaitAwaiter WaitEndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
