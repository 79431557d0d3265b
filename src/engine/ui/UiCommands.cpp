/*
 * Runs text commands that press, release and check the UI of a running engine. RunUiCommand checks
 * the argument count, then injects touches or compares what is shown, and reports failure through
 * its false result and `error`. Presses go through UiPressPoint, which makes sure that a touch at
 * the node's centre would reach it, and the finger is remembered by path until its release. The
 * touch commands run frames themselves, so the input system has had a frame to act on a touch when
 * they return.
 */
#include "engine/ui/UiCommands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ContrastCheck.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {
namespace {

// Fingers held down by press or hold, by node path.
std::map<std::string, int>& HeldFingers() {
  // Static, so that a finger put down by one command can be lifted by a later one.
  static std::map<std::string, int> held;
  return held;
}

// Finds the lowest unused finger id. The map is ordered by path, not by id, so one pass can step
// onto an id it has already gone by; passes repeat until one finds no clash. If "a" holds the
// second id and "b" the first, the first pass moves to the second id, the next to the third, and
// the last confirms it.
int FreeFinger() {
  int id = kUiFirstFingerId;
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& [path, finger] : HeldFingers())
      if (finger == id) {
        taken = true;
        ++id;
      }
  }
  return id;
}

Node* FindNode(Engine& engine, const std::string& path, std::string& error) {
  // Paths may be given without the leading slash.
  Node* n = engine.Find(path.starts_with("/") ? path : "/" + path);
  if (!n) error = "no node at '" + path + "'";
  return n;
}

std::string Fmt(Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
  return buf;
}

bool Press(Engine& engine, InputSystem& in, const std::string& path, std::string& error) {
  Node* n = FindNode(engine, path, error);
  Vec2 at;
  if (!n || !UiPressPoint(n, at, error)) return false;
  // Fingers are filed under the path as typed, so a release has to spell it the same way as the
  // press. A second press is refused because it would overwrite the finger that still has to be
  // lifted.
  if (HeldFingers().count(path)) {
    error = path + " is already pressed";
    return false;
  }
  const int finger = FreeFinger();
  HeldFingers()[path] = finger;
  in.InjectTouch(finger, TouchPhase::Began, at.x, at.y);
  return true;
}

// Works from the held finger alone and does not look the node up, so a finger can still be lifted
// after its node was hidden, covered or removed by the press.
bool Release(InputSystem& in, const std::string& path, std::string& error) {
  auto it = HeldFingers().find(path);
  if (it == HeldFingers().end()) {
    error = path + " is not pressed";
    return false;
  }
  in.InjectTouchUp(it->second);
  HeldFingers().erase(it);
  return true;
}

std::string FmtRect(const RectF& r) {
  return "(" + Fmt(Vec2{r.x, r.y}) + " size " + Fmt(Vec2{r.w, r.h}) + ")";
}

// Where a shown element sits on the screen: a label's drawn text (which may spill past its own
// rectangle), else the element's rectangle.
bool OnScreenBox(const Node& n, RectF& box, std::string& error) {
  if (!n.ActiveInHierarchy()) {
    error = n.Path() + " is not active";
    return false;
  }
  if (const auto* label = n.GetComponent<UIText>(); label && !label->text.empty()) {
    // This is where the last Draw put the text, so the label must have been drawn at least once;
    // the rectangle is empty until then.
    box = label->ShownRect();
    if (box.Empty()) error = n.Path() + " has not been drawn yet";
    return !box.Empty();
  }
  const auto* rt = n.GetComponent<RectTransform>();
  if (!rt) {
    error = n.Path() + " has no RectTransform";
    return false;
  }
  box = rt->ScreenRect();
  return true;
}

}  // namespace

const std::vector<InputCommandInfo>& UiCommandList() {
  static const std::vector<InputCommandInfo> list = {
      {"click", "click NODEPATH"},
      {"press", "press NODEPATH"},
      {"release", "release NODEPATH"},
      {"hold", "hold NODEPATH SECONDS"},
      {"expect text", "expect text NODEPATH \"TEXT\""},
      {"expect clear", "expect clear NODEPATH OTHERPATH  (on screen the two do not overlap; a label counts as its drawn text)"},
      {"expect focus", "expect focus NODEPATH"},
      {"expect contrast", "expect contrast MINIMUM"},
      {"expect still", "expect still SECONDS"},
  };
  return list;
}

// Finds the point to press and proves that a touch there reaches the node. The expected target is
// the handler that Canvas names for the node, else an enabled graphic on the node itself that
// catches touches. The press is allowed only if the pointer system picks that same target at the
// centre.
bool UiPressPoint(Node* n, Vec2& point, std::string& error) {
  const std::string path = n->Path();
  if (!n->ActiveInHierarchy()) {
    error = path + " is not active";
    return false;
  }
  const auto* rt = n->GetComponent<RectTransform>();
  if (!rt) {
    error = path + " has no RectTransform";
    return false;
  }
  bool refused = false;
  PointerTarget* expected = Canvas::HandlerFor(n, &refused);
  if (expected && refused) {
    error = path + " refuses presses (not interactable)";
    return false;
  }
  if (!expected)
    for (auto* g : n->GetComponents<Graphic>())
      if (g->raycastTarget && g->IsActiveAndEnabled()) expected = g;
  if (!expected) {
    error = path + " catches no touches";
    return false;
  }
  InputSystem* in = InputSystem::Current();
  if (!in) {
    error = "no input system";
    return false;
  }
  point = rt->ScreenCenter();
  // Asks for the target a real touch would get, so that an element lying on top is named in the
  // error instead of being pressed by mistake.
  PointerTarget* picked = in->Pointers().Pick(point);
  if (picked != expected) {
    error = picked ? path + " is covered by " + picked->node()->Path() + " at " + Fmt(point)
                   : "nothing takes a touch at the centre of " + path + " " + Fmt(point);
    return false;
  }
  return true;
}

bool RunUiCommand(std::string_view name, const std::vector<std::string>& args, Engine& engine, FrameRunner& frames,
                  std::string& error) {
  InputSystem* in = InputSystem::Current();
  if (!in) {
    error = "no input system";
    return false;
  }
  // These three take two arguments, the others one.
  const size_t want = name == "hold" || name == "expect text" || name == "expect clear" ? 2 : 1;
  if (args.size() != want) {
    for (const auto& info : UiCommandList())
      if (name == info.name) error = std::string("usage: ") + info.usage;
    return false;
  }
  const std::string& path = args[0];
  if (name == "press") {
    if (!Press(engine, *in, path, error)) return false;
    // The finger stays down; the frame lets the UI react to it before the next command.
    frames.RunFrames(1);
    return true;
  }
  if (name == "release") {
    if (!Release(*in, path, error)) return false;
    frames.RunFrames(1);
    return true;
  }
  if (name == "click" || name == "hold") {
    int holdFrames = 1;
    if (name == "hold") {
      char* end = nullptr;
      const double seconds = std::strtod(args[1].c_str(), &end);
      // The number must reach the end of the argument, so "2s" is refused. The negated comparison
      // also turns away NaN, which `seconds < 0` would let through.
      if (end != args[1].c_str() + args[1].size() || !(seconds >= 0)) {
        error = "not a duration: '" + args[1] + "'";
        return false;
      }
      // Rounds up to whole frames: 0.25 s at 0.1 s a frame holds for 3. The small subtraction
      // keeps a division error such as 30.0000001 from costing an extra frame, and a hold of 0
      // still lasts one.
      holdFrames = std::max(1, static_cast<int>(std::ceil(seconds / frames.FrameTime() - 1e-6)));
    }
    if (!Press(engine, *in, path, error)) return false;
    frames.RunFrames(holdFrames);
    // At least one frame has passed between touch and lift, so the UI sees the finger down before
    // it goes up.
    if (!Release(*in, path, error)) return false;
    frames.RunFrames(1);
    return true;
  }
  if (name == "expect still") {
    // The screen drawn now and SECONDS later is the same picture: nothing on it moves.
    char* end = nullptr;
    const double seconds = std::strtod(path.c_str(), &end);
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    if (end != path.c_str() + path.size() || !(seconds > 0) || !render) {
      error = render ? "not a duration: '" + path + "'" : "no render system";
      return false;
    }
    const Image before = render->CaptureScreen();
    frames.RunFrames(std::max(1, static_cast<int>(std::ceil(seconds / frames.FrameTime() - 1e-6))));
    const Image after = render->CaptureScreen();
    size_t changed = 0;
    // Steps through four bytes a pixel and compares the first three, leaving alpha out. The bounds
    // stop at the end of the shorter picture.
    for (size_t i = 0; i + 3 < before.rgba.size() && i + 3 < after.rgba.size(); i += 4)
      changed += before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1] ||
                 before.rgba[i + 2] != after.rgba[i + 2];
    // Pictures of different sizes fail even if their common part is the same.
    if (changed == 0 && before.rgba.size() == after.rgba.size()) return true;
    error = std::to_string(changed) + " pixels changed in " + path + " s";
    return false;
  }
  if (name == "expect contrast") {
    // Every shown text at least MINIMUM : 1 against what is drawn behind it.
    char* end = nullptr;
    const double minimum = std::strtod(path.c_str(), &end);
    if (end != path.c_str() + path.size() || !(minimum >= 1)) {
      error = "not a contrast ratio: '" + path + "'";
      return false;
    }
    const std::vector<TextContrast> found = MeasureTextContrast(engine);
    // Nothing to measure counts as a failure, so the check cannot pass on an empty screen.
    if (found.empty()) {
      error = "no text on screen to measure";
      return false;
    }
    // Goes on after the first failure, so that one message names every text below the minimum.
    for (const TextContrast& t : found) {
      if (t.ratio >= minimum) continue;
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f:1", t.ratio);
      const std::string shown = t.text.size() > 40 ? t.text.substr(0, 40) + "..." : t.text;
      error += (error.empty() ? "" : "; ") + t.path + " \"" + shown + "\" " + figure;
    }
    // `error` is also the result here, so it has to be empty when the command starts.
    return error.empty();
  }
  if (name == "expect focus") {
    // The visible focus ring is on NODEPATH ("none": no ring shown).
    UiSystem* ui = UiSystem::Current();
    const FocusNavigator* nav = ui ? &ui->Navigator() : nullptr;
    const UiPointerTarget* focused = nav && nav->RingVisible() ? nav->Focused() : nullptr;
    const std::string shown = focused ? focused->node()->Path() : "none";
    // The ring's node is compared by its full path, so "menu/play" becomes "/menu/play", while
    // "none" stays as it is.
    const std::string want = path == "none" || path.starts_with('/') ? path : "/" + path;
    if (shown == want) return true;
    error = "focus is on " + shown + ", expected " + want;
    return false;
  }
  if (name == "expect text") {
    Node* n = FindNode(engine, path, error);
    if (!n) return false;
    const std::string* shown = nullptr;
    // An input field on the node goes before a label. The stored text is compared, so a label's
    // tags count as part of it.
    if (auto* field = n->GetComponent<InputField>())
      shown = &field->text;
    else if (auto* label = n->GetComponent<UIText>())
      shown = &label->text;
    if (!shown) {
      error = path + " has no text";
      return false;
    }
    if (*shown != args[1]) {
      error = "text of " + path + " is \"" + *shown + "\", expected \"" + args[1] + "\"";
      return false;
    }
    return true;
  }
  if (name == "expect clear") {
    RectF box[2];
    for (int i = 0; i < 2; ++i) {
      Node* n = FindNode(engine, args[static_cast<size_t>(i)], error);
      if (!n) return false;
      if (!OnScreenBox(*n, box[i], error)) return false;
    }
    // A gap along one axis is enough, and touching edges count as clear: a box ending at x = 100
    // does not overlap one starting there.
    const bool apart = box[0].x + box[0].w <= box[1].x || box[1].x + box[1].w <= box[0].x ||
                       box[0].y + box[0].h <= box[1].y || box[1].y + box[1].h <= box[0].y;
    if (apart) return true;
    error = args[0] + " " + FmtRect(box[0]) + " overlaps " + args[1] + " " + FmtRect(box[1]);
    return false;
  }
  error = "unknown UI command '" + std::string(name) + "'";
  return false;
}

}  // namespace eng
