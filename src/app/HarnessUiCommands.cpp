#include "app/HarnessUiCommands.hpp"

#include <algorithm>
#include <cmath>

#include "app/HarnessFrames.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/ui/UiCommands.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/UIManager.hpp"

namespace app {

namespace {

constexpr int kDragUiFinger = 2900;  // clear of the fingers press and hold hand out

// drag-ui NODEPATH WX WY SECONDS: a finger goes down on the element, travels in equal per-frame
// steps to the screen point of world point (WX, WY) and lifts there, so a script can drag a
// screen element into the world the same way on every screen shape.
bool DragUi(Harness& h, const std::vector<std::string>& a, std::string& error) {
  float wx = 0, wy = 0, seconds = 0;
  if (a.size() != 4 || !ParseFloat(a[1], wx) || !ParseFloat(a[2], wy) || !ParseFloat(a[3], seconds) || seconds < 0) {
    error = "usage: drag-ui NODEPATH WX WY SECONDS";
    return false;
  }
  eng::InputSystem* in = eng::InputSystem::Current();
  eng::Node* n = h.Engine().Find(a[0].starts_with("/") ? a[0] : "/" + a[0]);
  if (!in || !n) {
    error = in ? "no node at '" + a[0] + "'" : "no input system";
    return false;
  }
  eng::Vec2 from;
  if (!eng::UiPressPoint(n, from, error)) return false;
  const eng::Vec2 to = in->WorldToScreen({wx, wy});
  HarnessFrames frames(h);
  in->InjectTouch(kDragUiFinger, eng::TouchPhase::Began, from.x, from.y);
  frames.RunFrames(1);
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / frames.FrameTime())));
  for (int i = 1; i <= steps; ++i) {
    const eng::Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
    in->InjectTouch(kDragUiFinger, eng::TouchPhase::Moved, p.x, p.y);
    frames.RunFrames(1);
  }
  in->InjectTouchUp(kDragUiFinger);
  frames.RunFrames(1);
  return true;
}

// A player's press waits for the screen to settle: while a panel pops in, a page slides or the
// fade covers the screen, presses are caught (a raw touch-down shows that), so pressing an
// element waits up to kSettleLimit seconds first.
constexpr double kSettleLimit = 3.0;

void WaitForSettledUi(Harness& h) {
  UIManager* ui = UIManager::Instance();
  for (double waited = 0; ui && ui->IsInputBlocked() && waited < kSettleLimit; waited += h.FrameTime()) {
    h.RunFrames(1);
    ui = UIManager::Instance();
  }
}

}  // namespace

void WaitForClosesSince(Harness& h, uint64_t closesBefore) {
  if (BasePanelUI::ClosesStarted() == closesBefore) return;
  for (double waited = 0; BasePanelUI::AnyClosing() && waited < kSettleLimit; waited += h.FrameTime())
    h.RunFrames(1);
}

void AddUiCommands(Harness& h) {
  for (const auto& info : eng::UiCommandList()) {
    std::string name = info.name;
    h.AddCommand(name, info.usage, [name](Harness& harness, const std::vector<std::string>& args, std::string& error) {
      if (name == "click" || name == "press" || name == "hold") WaitForSettledUi(harness);
      const uint64_t closes = BasePanelUI::ClosesStarted();
      HarnessFrames frames(harness);
      if (!eng::RunUiCommand(name, args, harness.Engine(), frames, error)) return false;
      WaitForClosesSince(harness, closes);
      return true;
    });
  }
  h.AddCommand("drag-ui", "drag-ui NODEPATH WX WY SECONDS  (drag a screen element to the screen point of a world point)",
               DragUi);
}

}  // namespace app
