/*
 * Folds SDL events and injected ones, both as RawEvents, into the state game code reads until the
 * next frame. BeginFrame fixes the order: AgeState clears last frame's edges, Apply takes events
 * held over, then injected ones, then those from PollSdl, and only then do pointer targets, hover,
 * cursor and gestures see the result. Apply alone changes what is held; HandleTouch moves touches
 * through their phases, with the left mouse button fed in as a finger. Events a touch can't take
 * yet wait in deferred_. The functions in Input forward to the current system or return a
 * fallback.
 */
#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

constexpr float kStickDeadZone = 0.25f;  // fraction of full travel ignored (worn sticks drift)
// Larger than the dead zone, so a stick between 0.25 and 0.5 shows in PadStick but does not walk.
constexpr float kStickWalk = 0.5f;       // fraction of full travel that counts as walking

struct KeyScancode {
  Key key;
  SDL_Scancode code;
};

// Keys that are not part of a run shared by both enums. The search goes by scancode, so a Key may
// appear twice: main Return and keypad Enter both give Key::Return.
constexpr KeyScancode kNamedScancodes[] = {
    {Key::Left, SDL_SCANCODE_LEFT},         {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Up, SDL_SCANCODE_UP},             {Key::Down, SDL_SCANCODE_DOWN},
    {Key::Space, SDL_SCANCODE_SPACE},       {Key::Return, SDL_SCANCODE_RETURN},
    {Key::Return, SDL_SCANCODE_KP_ENTER},   {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE}, {Key::Tab, SDL_SCANCODE_TAB},
    {Key::Delete, SDL_SCANCODE_DELETE},     {Key::Home, SDL_SCANCODE_HOME},
    {Key::End, SDL_SCANCODE_END},           {Key::LeftShift, SDL_SCANCODE_LSHIFT},
    {Key::RightShift, SDL_SCANCODE_RSHIFT}, {Key::LeftCtrl, SDL_SCANCODE_LCTRL},
    {Key::RightCtrl, SDL_SCANCODE_RCTRL},   {Key::LeftAlt, SDL_SCANCODE_LALT},
    {Key::RightAlt, SDL_SCANCODE_RALT},
};

// Runs are mapped by offset, which holds only while Key keeps A to Z, Num1 to Num9 and F1 to F12
// unbroken and ascending. SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, so it gives Key::A + 2, which
// is Key::C. On nullopt PollSdl changes no key state.
std::optional<Key> KeyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  // Key puts Num0 before Num1, so 0 cannot share the offset used for 1 to 9.
  if (sc == SDL_SCANCODE_0) return Key::Num0;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  for (const auto& m : kNamedScancodes)
    if (m.code == sc) return m.key;
  return std::nullopt;
}

// Spelled out case by case, so PadButton's order need not follow SDL's. Buttons outside the list
// give nullopt and are ignored by PollSdl.
std::optional<PadButton> PadButtonFromSdl(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return std::nullopt;
  }
}

int MouseButtonFromSdl(int b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    // Buttons beyond these three have no slot in the mouse arrays; PollSdl tests for a negative
    // result and skips them.
    default: return -1;
  }
}

// Sint16 goes down to -32768, which divides to slightly less than -1; the clamp keeps both ends at
// exactly 1 in size.
float StickAxis(Sint16 v) { return std::clamp(v / 32767.f, -1.f, 1.f); }

}  // namespace

InputSystem::InputSystem(bool pollSdl) : pollSdl_(pollSdl) {
  // Installs the identity mapping, so WorldToScreen can be called before anyone sets a real one.
  SetWorldToScreen(nullptr);
  current_ = this;
}

InputSystem::~InputSystem() {
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (handCursor_) SDL_FreeCursor(static_cast<SDL_Cursor*>(handCursor_));
  // A system built later may have taken over current_; only the one still registered clears it.
  if (current_ == this) current_ = nullptr;
}

void InputSystem::SetWorldToScreen(std::function<Vec2(Vec2)> fn) {
  // Calling an empty std::function throws, so an empty argument is replaced by the identity
  // instead of being stored.
  worldToScreen_ = fn ? std::move(fn) : [](Vec2 p) { return p; };
}

int InputSystem::AddEventListener(std::function<void(const SDL_Event&)> fn) {
  listeners_.push_back({nextListenerId_, std::move(fn)});
  // The id stored above is the one returned; the increment comes after. Ids start at 1 and are not
  // reused after removal.
  return nextListenerId_++;
}

void InputSystem::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool InputSystem::InjectKey(std::string_view name, bool down) {
  auto key = KeyFromName(name);
  if (!key) return false;
  InjectKey(*key, down);
  return true;
}

void InputSystem::InjectKey(Key key, bool down) {
  injected_.push_back({RawEvent::Kind::Key, static_cast<int>(key), down});
}

void InputSystem::InjectBackground() {
  injected_.push_back({RawEvent::Kind::Background});
}

// Also remembers where each injected finger is, so InjectTouchUp can lift it without being told.
// The map follows the order of injection, not delivery: a down and an up can both be queued before
// the next BeginFrame.
void InputSystem::InjectTouch(int id, TouchPhase phase, float x, float y) {
  injected_.push_back({RawEvent::Kind::Touch, id, false, phase, {x, y}});
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
    injectedTouchAt_.erase(id);
  else
    injectedTouchAt_[id] = {x, y};
}

bool InputSystem::InjectTouchUp(int id) {
  auto it = injectedTouchAt_.find(id);
  if (it == injectedTouchAt_.end()) return false;
  // The coordinates are passed by value, which matters because InjectTouch erases the map entry
  // that `it` points to.
  InjectTouch(id, TouchPhase::Ended, it->second.x, it->second.y);
  return true;
}

void InputSystem::InjectMouseButton(int button, bool down, float x, float y) {
  injected_.push_back({RawEvent::Kind::MouseButton, button, down, TouchPhase::Began, {x, y}});
}

void InputSystem::InjectMouseMove(float x, float y) {
  injected_.push_back({RawEvent::Kind::MouseMove, 0, false, TouchPhase::Moved, {x, y}});
}

void InputSystem::InjectPadButton(PadButton b, bool down) {
  injected_.push_back({RawEvent::Kind::PadButton, static_cast<int>(b), down});
}

void InputSystem::InjectPadStick(Vec2 stick) {
  injected_.push_back({RawEvent::Kind::PadStick, 0, false, TouchPhase::Began, stick});
}

// Each axis is cut on its own and not rescaled: (0.2, 0.9) gives (0, 0.9), and 0.3 stays 0.3.
Vec2 InputSystem::PadStick() const {
  auto dead = [](float v) { return std::abs(v) < kStickDeadZone ? 0.f : v; };
  return {dead(padStick_.x), dead(padStick_.y)};
}

int InputSystem::PadWalkDirection() const {
  // Left and right held together cancel to 0, and then the stick decides.
  int dpad = (GetPadButton(PadButton::DPadRight) ? 1 : 0) - (GetPadButton(PadButton::DPadLeft) ? 1 : 0);
  if (dpad != 0) return dpad;
  if (padStick_.x >= kStickWalk) return 1;
  if (padStick_.x <= -kStickWalk) return -1;
  return 0;
}

// An ended touch is still found in its last frame. The pointer goes into touches_, so don't keep
// it past the next BeginFrame, which erases and adds entries.
const Touch* InputSystem::FindTouch(int id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

Touch* InputSystem::MutableTouch(int id) {
  for (Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void InputSystem::BeginFrame() {
  // Must come before any Apply, or it would wipe the edges that this frame's events set.
  AgeState();
  // Apply may push to deferred_ again, for example when a held-over touch has to wait once more.
  // Working on a moved-out list keeps the loop valid and leaves such events for the next frame.
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (const auto& e : pending) Apply(e);
  auto injected = std::move(injected_);
  injected_.clear();
  for (const auto& e : injected) Apply(e);
  if (pollSdl_ && SDL_WasInit(SDL_INIT_VIDEO)) PollSdl();
  // Dispatch marks the touches a target took, so it has to run before the gestures, which get the
  // same list.
  pointers_.Dispatch(touches_);
  pointers_.UpdateHover(MousePosition());
  // Needs the hover target that UpdateHover has just settled.
  if (pollSdl_ && SDL_WasInit(SDL_INIT_VIDEO)) UpdateCursor();
  gestures_.Update(touches_, Time::Now());
}

// Touches SDL only when the wanted cursor changes. The hand cursor is created once and kept until
// the destructor frees it.
void InputSystem::UpdateCursor() {
  const PointerTarget* over = pointers_.Hovered();
  const bool hand = over && over->WantsHandCursor();
  if (hand == showingHand_) return;
  if (hand && !handCursor_) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  // Creation failed: showingHand_ stays as it was, so the next frame over a hand target tries
  // again.
  if (hand && !handCursor_) return;
  showingHand_ = hand;
  SDL_SetCursor(hand ? static_cast<SDL_Cursor*>(handCursor_) : SDL_GetDefaultCursor());
}

// Edges last one frame, while keys_, mouse_, pad_ and the stick carry over. Touches that ended
// last frame are dropped here, after readers had a full frame to see them; the rest become
// Stationary until a move arrives.
void InputSystem::AgeState() {
  backgrounded_ = false;
  keysDown_.fill(false);
  keysUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  padDown_.fill(false);
  padUp_.fill(false);
  pointerActive_ = false;
  std::erase_if(touches_, [](const Touch& t) { return t.IsDone(); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
}

// Moves one touch along, at most one start or end per frame. A tap whose down and up both arrive
// in frame 1 is Began there, with its up deferred; in frame 2 AgeState makes it Stationary and the
// held-over up sets Ended; frame 3 erases it.
void InputSystem::HandleTouch(int id, TouchPhase phase, Vec2 pos) {
  Touch* t = MutableTouch(id);
  if (phase == TouchPhase::Began) {
    if (t) {
      // A second down without an up (a lost event): the old press ends first.
      if (t->phase != TouchPhase::Began && !t->IsDone()) t->phase = TouchPhase::Cancelled;
      // The new press waits until the old entry is gone, so touches_ holds at most one touch per
      // id.
      return deferred_.push_back({RawEvent::Kind::Touch, id, false, phase, pos});
    }
    touches_.push_back({id, TouchPhase::Began, pos, {}, pos, Time::Now(), false});
    return;
  }
  // A move or lift for a finger that is not down is ignored, such as a mouse release whose press
  // was never seen.
  if (!t) return;
  // The finger may have a new press waiting in deferred_. Queuing behind it keeps the order, so
  // next frame the press is applied first and this event then finds it. With no such press the
  // event finds no touch and is dropped.
  if (t->IsDone()) return deferred_.push_back({RawEvent::Kind::Touch, id, false, phase, pos});
  // Adds up over the frame: moves from x 10 to 13 to 18 leave a delta of 8.
  t->delta += pos - t->position;
  t->position = pos;
  if (phase == TouchPhase::Moved) {
    // A press that moves in its first frame stays Began; position and delta still show the
    // movement.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    return;
  }
  // Ended or Cancelled: a press that began this frame stays Began until the next one.
  if (t->phase == TouchPhase::Began) return deferred_.push_back({RawEvent::Kind::Touch, id, false, phase, pos});
  t->phase = phase;
}

void InputSystem::Apply(const RawEvent& e) {
  switch (e.kind) {
    case RawEvent::Kind::Key: {
      auto i = static_cast<size_t>(e.code);
      // A state that does not change sets no edge, so repeated downs count as one press. A
      // negative code becomes a huge size_t and fails the bound. Down and up in one frame set both
      // edges and leave the key not held.
      if (i >= kKeys || keys_[i] == e.down) return;
      keys_[i] = e.down;
      (e.down ? keysDown_ : keysUp_)[i] = true;
      return;
    }
    case RawEvent::Kind::PadButton: {
      auto i = static_cast<size_t>(e.code);
      if (i >= kPad || pad_[i] == e.down) return;
      pad_[i] = e.down;
      (e.down ? padDown_ : padUp_)[i] = true;
      return;
    }
    case RawEvent::Kind::PadStick:
      padStick_ = e.pos;
      return;
    case RawEvent::Kind::MouseButton: {
      if (e.code < 0 || e.code >= kMouseButtonCount) return;
      // Only a press counts as pointing; a release alone does not.
      pointerActive_ = pointerActive_ || e.down;
      mousePosition_ = e.pos;
      mouseOver_ = true;
      if (mouse_[e.code] != e.down) {
        mouse_[e.code] = e.down;
        (e.down ? mouseDown_ : mouseUp_)[e.code] = true;
      }
      if (e.code == kMouseLeft) HandleTouch(kMouseTouchId, e.down ? TouchPhase::Began : TouchPhase::Ended, e.pos);
      return;
    }
    case RawEvent::Kind::MouseMove:
      // The first sighting of the pointer counts as movement even when the position is unchanged,
      // while a repeated move to the same spot does not.
      pointerActive_ = pointerActive_ || !mouseOver_ || mousePosition_ != e.pos;
      mousePosition_ = e.pos;
      mouseOver_ = true;
      // With the left button held, the move drags the mouse's touch; otherwise only the pointer
      // position changes.
      if (mouse_[kMouseLeft]) HandleTouch(kMouseTouchId, TouchPhase::Moved, e.pos);
      return;
    case RawEvent::Kind::Touch:
      pointerActive_ = pointerActive_ || e.phase == TouchPhase::Began;
      HandleTouch(e.code, e.phase, e.pos);
      return;
    case RawEvent::Kind::Background:
      backgrounded_ = true;
      Apply({RawEvent::Kind::ReleaseAll});
      return;
    case RawEvent::Kind::ReleaseAll:
      // Focus went elsewhere: nothing stays held, no finger stays down.
      for (size_t i = 0; i < kKeys; ++i)
        if (keys_[i]) Apply({RawEvent::Kind::Key, static_cast<int>(i), false});
      // Going through Apply sets the release edges too, and the left button also ends its touch.
      for (int b = 0; b < kMouseButtonCount; ++b)
        if (mouse_[b]) Apply({RawEvent::Kind::MouseButton, b, false, TouchPhase::Ended, mousePosition_});
      // A Cancelled phase never adds to or erases from touches_, so the reference in this loop
      // stays valid. A touch that began this frame is cancelled in the next.
      for (Touch& t : touches_)
        if (!t.IsDone()) HandleTouch(t.id, TouchPhase::Cancelled, t.position);
      return;
  }
}

void InputSystem::PollSdl() {
  // SDL reports controllers already plugged in as added events once this subsystem starts, so they
  // are opened by the same case below as later ones.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::ErrorS("Input: no game controllers: ", SDL_GetError());
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // Iterates over a copy, so a listener may add or remove listeners while it runs. One removed
    // during an event may still receive that event.
    auto listeners = listeners_;
    for (auto& l : listeners) l.fn(ev);
    switch (ev.type) {
      case SDL_QUIT:
        if (Engine* engine = Engine::Instance()) engine->RequestQuit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is not a new press; listeners have already had the event, which text input
        // may want.
        if (ev.key.repeat) break;
        if (auto k = KeyFromScancode(ev.key.keysym.scancode))
          Apply({RawEvent::Kind::Key, static_cast<int>(*k), ev.type == SDL_KEYDOWN});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Fingers arrive as finger events; SDL's mouse copies of them would press twice.
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        int b = MouseButtonFromSdl(ev.button.button);
        if (b >= 0)
          Apply({RawEvent::Kind::MouseButton, b, ev.type == SDL_MOUSEBUTTONDOWN, TouchPhase::Began,
                 {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}});
        break;
      }
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        Apply({RawEvent::Kind::MouseMove, 0, false, TouchPhase::Moved,
               {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The mirror of the SDL_TOUCH_MOUSEID checks: finger events that SDL makes from the mouse
        // would double the mouse's own touch.
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        TouchPhase phase = ev.type == SDL_FINGERDOWN   ? TouchPhase::Began
                           : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
        // Finger ids are large and device-chosen; fold them into non-negative ints.
        int id = static_cast<int>(ev.tfinger.fingerId & 0x3fffffff);
        // At the default size of 750 by 1334, a finger at (0.5, 0.5) lands on (375, 667).
        Apply({RawEvent::Kind::Touch, id, false, phase,
               {ev.tfinger.x * screenSize_.x, ev.tfinger.y * screenSize_.y}});
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in the removed event it is an instance id, hence the
        // different lookup.
        if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) controllers_.push_back(c);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which)) {
          std::erase(controllers_, static_cast<void*>(c));
          SDL_GameControllerClose(c);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto b = PadButtonFromSdl(ev.cbutton.button))
          Apply({RawEvent::Kind::PadButton, static_cast<int>(*b), ev.type == SDL_CONTROLLERBUTTONDOWN});
        break;
      case SDL_CONTROLLERAXISMOTION:
        // An axis event carries one axis, so the other is taken from padStick_. The controller is
        // not looked at: all opened ones write the same stick and button state.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
          Apply({RawEvent::Kind::PadStick, 0, false, TouchPhase::Began, {StickAxis(ev.caxis.value), padStick_.y}});
        else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y points down
          Apply({RawEvent::Kind::PadStick, 0, false, TouchPhase::Began, {padStick_.x, -StickAxis(ev.caxis.value)}});
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            ev.window.event == SDL_WINDOWEVENT_HIDDEN)
          Apply({RawEvent::Kind::Background});
        // MousePosition then returns nothing, so the next UpdateHover gets no pointer.
        if (ev.window.event == SDL_WINDOWEVENT_LEAVE) mouseOver_ = false;
        break;
      default:
        break;
    }
  }
}

namespace Input {

// Expands to two statements, so it must be the whole body of a function. `expr` is a member call
// made on the current system.
#define SHEEPISH_INPUT_READ(expr, fallback)         \
  InputSystem* s = InputSystem::Current();          \
  return s ? s->expr : fallback

bool GetKey(Key k) { SHEEPISH_INPUT_READ(GetKey(k), false); }
bool GetKeyDown(Key k) { SHEEPISH_INPUT_READ(GetKeyDown(k), false); }
bool GetKeyUp(Key k) { SHEEPISH_INPUT_READ(GetKeyUp(k), false); }
bool GetMouseButton(int b) { SHEEPISH_INPUT_READ(GetMouseButton(b), false); }
bool GetMouseButtonDown(int b) { SHEEPISH_INPUT_READ(GetMouseButtonDown(b), false); }
bool GetMouseButtonUp(int b) { SHEEPISH_INPUT_READ(GetMouseButtonUp(b), false); }
bool GetPadButton(PadButton b) { SHEEPISH_INPUT_READ(GetPadButton(b), false); }
bool GetPadButtonDown(PadButton b) { SHEEPISH_INPUT_READ(GetPadButtonDown(b), false); }
bool GetPadButtonUp(PadButton b) { SHEEPISH_INPUT_READ(GetPadButtonUp(b), false); }
int PadWalkDirection() { SHEEPISH_INPUT_READ(PadWalkDirection(), 0); }
bool WentToBackground() { SHEEPISH_INPUT_READ(WentToBackground(), false); }
size_t TouchCount() { SHEEPISH_INPUT_READ(TouchCount(), 0); }
// Returns a copy, which stays valid after the frame. A bad index gives a default Touch, whose
// phase reads Began, so go by TouchCount first.
Touch GetTouch(size_t i) {
  InputSystem* s = InputSystem::Current();
  return s && i < s->TouchCount() ? s->GetTouch(i) : Touch{};
}

#undef SHEEPISH_INPUT_READ

}  // namespace Input

}  // namespace eng
