#pragma once
// Sizes the main orthographic camera to the screen's proportions once, and answers where the
// screen's edges lie in the world at any moment. Reached as GameCamera::Instance().
//
// The size is computed when the camera wakes (Awake). The engine wakes every object of the main
// scene before it runs any Start, so the controller's Start always reads a computed size,
// whatever the order of the two objects in the scene.
#include "core/Singleton.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "game/GameOrientation.hpp"

namespace eng {
class Camera;
}

class GameCamera : public Singleton<GameCamera> {
 public:
  static void Bind(eng::TypeBuilder<GameCamera>& b);

  // The edge points lie this far in front of the camera, m.
  static constexpr float kEdgeDepth = 10.f;

  GameOrientation gameOrientation = GameOrientation::Landscape;
  eng::Handle<eng::Camera> curCamera;
  float width = 0, height = 0;  // screen, px, taken once
  float rate = 0;
  float sizeMin = 5;  // camera size (half the visible height, m) for wide screens
  float sizeMax = 9;  // for narrow screens
  float rateMin = 1.334f;
  float rateMax = 1.77f;
  eng::Vec3 leftCenterPos, rightCenterPos, topCenterPos, bottomCenterPos;
  float cameraSize = 0;

  float CameraSize() const { return cameraSize; }

  void Awake() override;

  // Size for a ratio. Landscape (ratio = width / height): sizeMax below rateMin, sizeMin from
  // rateMax on, a straight line between. Portrait (ratio = height / width) mirrors it, so that
  // a taller screen shows more height and the size stays continuous: sizeMin below rateMin,
  // sizeMax from rateMax on, the line rising from sizeMin to sizeMax between.
  static float SizeForRate(GameOrientation o, float rate, float sizeMin, float sizeMax, float rateMin,
                           float rateMax);

  // Takes the screen size in px, stores width, height, rate and cameraSize, and sets the camera.
  void SetCameraSize(eng::Vec2 screenPx);
  void SetCameraSize();
  void SetLeftRightPos();

  // Screen edges in the world, from the camera's current position.
  float BorderLeftX();
  float BorderRightX();
  float BorderTopY();
  float BorderBottomY();
  eng::Vec3 GetLeftCenterPos();

 private:
  // Screen px (origin top-left, y down) to the world at kEdgeDepth in front of the camera.
  eng::Vec3 ScreenPoint(float px, float py) const;
};
