#pragma once
// The spine's engine with a camera at the origin (5 m half-height on a 1334 x 750 screen), the
// game's hit test (a press counts on the object's own shapes) and fingers placed at world or
// screen points.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "support/spine_fixture.hpp"

namespace dragtest {

class DragTest : public spinetest::SpineTest {
 protected:
  static constexpr int kFinger = 7;

  void SetUp() override {
    SpineTest::SetUp();
    input->Gestures().SetHitTester([](eng::Node* n, eng::Vec2 world) {
      for (auto* c : n->GetComponents<eng::Collider2D>())
        if (c->IsActiveAndEnabled() && c->OverlapPoint(world)) return true;
      return false;
    });
  }

  void AddCamera() { camera = engine->CreateRoot("Camera")->AddComponent<eng::Camera>(); }

  eng::Vec2 ToScreen(eng::Vec2 world) const { return camera->WorldToScreen({world, 0}).xy(); }
  void DownAtScreen(eng::Vec2 s) {
    input->InjectTouch(kFinger, eng::TouchPhase::Began, s.x, s.y);
    Frames(1);
  }
  void MoveToScreen(eng::Vec2 s) {
    input->InjectTouch(kFinger, eng::TouchPhase::Moved, s.x, s.y);
    Frames(1);
  }
  void Up() {
    input->InjectTouchUp(kFinger);
    Frames(1);
  }
  // Down, held still for `holdFrames`, then moved to `to` in `steps` frames; the finger stays down.
  void HoldAndDragScreen(eng::Vec2 from, eng::Vec2 to, int holdFrames = 3, int steps = 6) {
    DownAtScreen(from);
    Frames(holdFrames);
    for (int i = 1; i <= steps; ++i) MoveToScreen(from + (to - from) * (static_cast<float>(i) / steps));
  }
  void HoldAndDrag(eng::Vec2 from, eng::Vec2 to, int holdFrames = 3, int steps = 6) {
    HoldAndDragScreen(ToScreen(from), ToScreen(to), holdFrames, steps);
  }

  eng::Camera* camera = nullptr;
};

}  // namespace dragtest
