#pragma once
// Keyboard, mouse, touches and game controllers, read once per frame. BeginFrame takes the
// events of the frame (SDL's, when SDL is running and polling is on, plus any injected by the
// harness or a test; both go through the same handling), then dispatches pointer events to UI
// targets and drives the gesture service.
//
// Frame semantics: GetKey is true while held; GetKeyDown / GetKeyUp only in the frame the
// change arrived. A touch is Began in its first frame, Moved or Stationary after, Ended or
// Cancelled in its last; a touch that goes down and up within one frame is still Began for a
// frame and Ended in the next, so nothing misses the press.
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "engine/input/Gesture.hpp"
#include "engine/input/Keys.hpp"
#include "engine/input/PointerDispatcher.hpp"
#include "engine/input/Touch.hpp"
#include "engine/scene/Engine.hpp"

union SDL_Event;

namespace eng {

class InputSystem : public EngineSystem {
 public:
  // With pollSdl false only injected events count (headless runs and tests).
  explicit InputSystem(bool pollSdl = true);
  ~InputSystem() override;

  static InputSystem* Current() { return current_; }

  void BeginFrame() override;

  bool GetKey(Key k) const { return Held(keys_, k); }
  bool GetKeyDown(Key k) const { return Held(keysDown_, k); }
  bool GetKeyUp(Key k) const { return Held(keysUp_, k); }
  bool GetMouseButton(int button) const { return MouseFlag(mouse_, button); }
  bool GetMouseButtonDown(int button) const { return MouseFlag(mouseDown_, button); }
  bool GetMouseButtonUp(int button) const { return MouseFlag(mouseUp_, button); }

  // Takes a key's or button's press of this frame away from later readers (the menu used it: a
  // Space that pressed "continue" must not also jump once play resumes in the same frame).
  void ConsumeDown(Key k) { Clear(keysDown_, k); }
  void ConsumeDown(PadButton b) { Clear(padDown_, b); }

  bool GetPadButton(PadButton b) const { return Held(pad_, b); }
  bool GetPadButtonDown(PadButton b) const { return Held(padDown_, b); }
  bool GetPadButtonUp(PadButton b) const { return Held(padUp_, b); }
  // Left stick, -1..1 (right and up positive), 0 inside the dead zone.
  Vec2 PadStick() const;
  // -1, 0 or +1: the d-pad, or the left stick pushed past half-way.
  int PadWalkDirection() const;

  size_t TouchCount() const { return touches_.size(); }
  const Touch& GetTouch(size_t i) const { return touches_.at(i); }
  const Touch* FindTouch(int id) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  // Injection, delivered at the next BeginFrame in the order given. InjectKey is false for an
  // unknown key name. Touch phases: Began (down), Moved, Ended (up), Cancelled.
  bool InjectKey(std::string_view name, bool down);
  void InjectKey(Key key, bool down);
  void InjectTouch(int id, TouchPhase phase, float x, float y);
  // Lifts an injected finger where it was last put; false if that finger was never put down.
  bool InjectTouchUp(int id);
  void InjectMouseButton(int button, bool down, float x, float y);
  void InjectMouseMove(float x, float y);
  void InjectPadButton(PadButton b, bool down);
  // Left stick, -1..1 each axis (right and up positive).
  void InjectPadStick(Vec2 stick);

  // True in the frame the game went to the background: its window lost the focus, was
  // minimised or hidden (on the web: the tab was left), or one was injected. The game's
  // screens pause on it.
  bool WentToBackground() const { return backgrounded_; }
  void InjectBackground();

  // Raw SDL events as they are polled (the window owner, text input).
  int AddEventListener(std::function<void(const SDL_Event&)> fn);
  void RemoveEventListener(int id);

  // Logical screen size in pixels, used to place SDL's normalised finger coordinates.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  Vec2 ScreenSize() const { return screenSize_; }
  // World -> screen for commands that name world points; default identity.
  void SetWorldToScreen(std::function<Vec2(Vec2)> fn);
  Vec2 WorldToScreen(Vec2 world) const { return worldToScreen_(world); }

  // Where the mouse pointer is, once one has been seen over the window (and until it leaves).
  std::optional<Vec2> MousePosition() const {
    return mouseOver_ ? std::optional<Vec2>(mousePosition_) : std::nullopt;
  }

  // A mouse button went down, a finger touched or the mouse moved in this frame: the player is
  // pointing rather than using keys (the focus ring hides).
  bool PointerActiveThisFrame() const { return pointerActive_; }

  PointerDispatcher& Pointers() { return pointers_; }
  GestureService& Gestures() { return gestures_; }

 private:
  struct RawEvent {
    enum class Kind { Key, Touch, MouseButton, MouseMove, PadButton, PadStick, ReleaseAll, Background } kind;
    int code = 0;  // key, touch id, mouse button, pad button
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vec2 pos;
  };

  template <typename E, size_t N>
  static bool Held(const std::array<bool, N>& a, E e) {
    auto i = static_cast<size_t>(e);
    return i < N && a[i];
  }
  template <typename E, size_t N>
  static void Clear(std::array<bool, N>& a, E e) {
    auto i = static_cast<size_t>(e);
    if (i < N) a[i] = false;
  }
  static bool MouseFlag(const std::array<bool, kMouseButtonCount>& a, int b) {
    return b >= 0 && b < kMouseButtonCount && a[b];
  }
  void AgeState();
  void PollSdl();
  void UpdateCursor();
  void Apply(const RawEvent& e);
  void HandleTouch(int id, TouchPhase phase, Vec2 pos);
  Touch* MutableTouch(int id);

  static inline InputSystem* current_ = nullptr;
  bool pollSdl_;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr size_t kPad = static_cast<size_t>(PadButton::Count);
  std::array<bool, kKeys> keys_{}, keysDown_{}, keysUp_{};
  std::array<bool, kMouseButtonCount> mouse_{}, mouseDown_{}, mouseUp_{};
  std::array<bool, kPad> pad_{}, padDown_{}, padUp_{};
  Vec2 padStick_;
  Vec2 mousePosition_;
  bool mouseOver_ = false;
  bool pointerActive_ = false;
  bool backgrounded_ = false;
  void* handCursor_ = nullptr;  // SDL_Cursor*, made the first time it is shown
  bool showingHand_ = false;
  std::vector<Touch> touches_;
  std::vector<RawEvent> deferred_;  // lifts of touches that began in the same frame
  std::vector<RawEvent> injected_;
  std::unordered_map<int, Vec2> injectedTouchAt_;
  struct Listener {
    int id;
    std::function<void(const SDL_Event&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  Vec2 screenSize_{750, 1334};
  std::function<Vec2(Vec2)> worldToScreen_;
  PointerDispatcher pointers_;
  GestureService gestures_;
  std::vector<void*> controllers_;  // SDL_GameController*, opened as they are plugged in
};

// Shorthand for game code: reads the current input system; all false / empty without one.
namespace Input {
bool GetKey(Key k);
bool GetKeyDown(Key k);
bool GetKeyUp(Key k);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetPadButton(PadButton b);
bool GetPadButtonDown(PadButton b);
bool GetPadButtonUp(PadButton b);
int PadWalkDirection();
bool WentToBackground();
size_t TouchCount();
Touch GetTouch(size_t i);
}  // namespace Input

}  // namespace eng
