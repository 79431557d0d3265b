#pragma once
// A hold-to-act control (walk left, walk right): raises m_voidEvent in every frame's late step
// while a touch holds it. Sits on a node whose graphic catches the touch; that graphic is tinted
// by pressTint while the control is held, so the player sees the walk is on.
#include "engine/data/Events.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/ui/UiPointerTarget.hpp"
#include "engine/ui/UiTypes.hpp"

class ButtonPress : public eng::UiPointerTarget {
 public:
  eng::VoidEvent m_voidEvent;  // each late step while held
  eng::VoidEvent m_ExitEvent;  // on lift and on the touch leaving (both, when it slides off and lifts)
  eng::VoidEvent OnDownEvent;  // on a touch going down
  bool isDown = false;         // from the touch going down to the end of that frame
  bool isPress = false;        // from down until up or exit
  eng::Color pressTint{0.72f, 0.72f, 0.72f, 1.f};  // multiplies the graphic's colour while held

  bool IsDown() const { return isDown; }
  void SetIsDown(bool on) { isDown = on; }
  bool IsPress() const { return isPress; }
  void SetIsPress(bool on);

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnPointerExit(const eng::PointerEvent& e) override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<ButtonPress>& b);

 private:
  eng::Routine ClearDownAtEndOfFrame();
};

// The pressed look shared by the play screen's controls: tints the graphic on `target`'s node.
void ShowPressed(const eng::Component& target, bool pressed, eng::Color tint);
