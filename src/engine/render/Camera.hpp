#pragma once
// The orthographic camera that the scene is drawn through. Its node's world x, y is the point
// shown at the screen centre; its z is `depth`, so "10 units in front of the camera" is z = 0
// with the default. The node's own z and rotation are ignored: draw order comes from sorting
// layers and orders, and the view is never turned.
//
// Screen points are logical pixels with the origin at the top-left corner and y down.
#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/render/RenderLayer.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

class Camera : public Component {
 public:
  static void Bind(TypeBuilder<Camera>& b);

  float orthographicSize = 5.f;  // half the visible height, m
  float depth = -10.f;           // the camera's z, m
  Color backgroundColor = Color::Black();
  bool isMain = true;

  // The first enabled camera marked main, else the first enabled camera; null if none.
  static Camera* Main();

  // The logical screen size (the render system's, or 1334 x 750 without one).
  static Vec2 ScreenSize();

  // `distance` is how far in front of the camera the point lies; it only sets the result's z.
  Vec3 ScreenToWorld(Vec2 screenPx, float distance) const;
  // z of the result is the point's distance in front of the camera.
  Vec3 WorldToScreen(Vec3 world) const;

  // This camera's view onto a picture of `screen` logical pixels.
  Camera2D View(Vec2 screen) const;
  Camera2D View() const { return View(ScreenSize()); }

  // What this camera sees, drawn into a width x height picture. Empty without a render system.
  Image RenderToImage(int width, int height) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

}  // namespace eng
