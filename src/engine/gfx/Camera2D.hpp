#pragma once
// Orthographic 2D camera math. World space: metres, y up. Screen space: logical pixels, origin at
// the top-left corner, y down.
#include "engine/gfx/GfxTypes.hpp"

namespace eng {

struct Camera2D {
  float orthographicSize = 5.f;    // half the visible height, world units (m)
  Vec2 position{};                 // world point shown at the screen centre (m)
  Vec2 screenSize{1334.f, 750.f};  // logical pixels of the picture the camera draws into

  float Aspect() const { return screenSize.y > 0.f ? screenSize.x / screenSize.y : 0.f; }
  // Logical pixels per world unit; 0 for a degenerate camera.
  float PixelsPerUnit() const;

  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 WorldToScreen(float x, float y) const { return WorldToScreen(Vec2{x, y}); }
  // A degenerate camera maps every pixel to its own position.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 ScreenToWorld(float px, float py) const { return ScreenToWorld(Vec2{px, py}); }

  // The world rectangle on screen: x, y is its bottom-left corner (m).
  RectF VisibleWorldRect() const;
};

}  // namespace eng
