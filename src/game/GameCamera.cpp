/*
 * Turns the screen's pixel size into an orthographic camera size, and converts the middles of the
 * four screen edges into world points. SetCameraSize has to run before any edge query, because the
 * queries use the width and height it stores. Each query goes through ScreenPoint and stores its
 * point as well as returning one coordinate, so the stored points are only as fresh as the last
 * query.
 */
#include "game/GameCamera.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void GameCamera::Awake() {
  if (!curCamera) curCamera = node()->GetComponent<eng::Camera>();
  SetCameraSize();
  SetLeftRightPos();
}

float GameCamera::SizeForRate(GameOrientation o, float rate, float sizeMin, float sizeMax, float rateMin,
                              float rateMax) {
  // With rateMin equal to rateMax this divides by zero, but one of the early returns then applies
  // and t goes unused.
  const float t = (rate - rateMin) / (rateMax - rateMin);
  if (o == GameOrientation::Portrait) {
    if (rate >= rateMax) return sizeMax;
    if (rate < rateMin) return sizeMin;
    return sizeMin + t * (sizeMax - sizeMin);
  }
  if (rate >= rateMax) return sizeMin;
  if (rate < rateMin) return sizeMax;
  // With the default limits a landscape ratio of 1.6 gives t = 0.266 / 0.436 = 0.61 and a size of
  // 9 - 0.61 * 4 = 6.56.
  return sizeMax - t * (sizeMax - sizeMin);
}

void GameCamera::SetCameraSize(eng::Vec2 screenPx) {
  width = screenPx.x;
  height = screenPx.y;
  rate = gameOrientation == GameOrientation::Landscape ? width / height : height / width;
  eng::Log::InfoS(rate, "  rate");  // a measurement, not a fault
  cameraSize = SizeForRate(gameOrientation, rate, sizeMin, sizeMax, rateMin, rateMax);
  if (curCamera)
    curCamera->orthographicSize = cameraSize;
  else
    eng::Log::Error("GameCamera: curCamera is not set");
}

void GameCamera::SetCameraSize() {
  SetCameraSize(eng::Camera::ScreenSize());
}

void GameCamera::SetLeftRightPos() {
  // Called for the points they store; the returned coordinates are dropped.
  BorderLeftX();
  BorderRightX();
  BorderTopY();
  BorderBottomY();
}

eng::Vec3 GameCamera::ScreenPoint(float px, float py) const {
  if (!curCamera) {
    eng::Log::Error("GameCamera: curCamera is not set");
    return {};
  }
  return curCamera->ScreenToWorld({px, py}, kEdgeDepth);
}

float GameCamera::BorderLeftX() {
  leftCenterPos = ScreenPoint(0, height * 0.5f);
  return leftCenterPos.x;
}

float GameCamera::BorderRightX() {
  rightCenterPos = ScreenPoint(width, height * 0.5f);
  return rightCenterPos.x;
}

// Screen rows count down from the top, so the top edge is row 0.
float GameCamera::BorderTopY() {
  topCenterPos = ScreenPoint(width * 0.5f, 0);
  return topCenterPos.y;
}

float GameCamera::BorderBottomY() {
  bottomCenterPos = ScreenPoint(width * 0.5f, height);
  return bottomCenterPos.y;
}

eng::Vec3 GameCamera::GetLeftCenterPos() {
  // Refreshes the stored point first, since the camera may have moved.
  BorderLeftX();
  return leftCenterPos;
}

void GameCamera::Bind(eng::TypeBuilder<GameCamera>& b) {
  b.Field("gameOrientation", &GameCamera::gameOrientation)
      .Field("curCamera", &GameCamera::curCamera)
      .Field("sizeMin", &GameCamera::sizeMin)
      .Field("sizeMax", &GameCamera::sizeMax)
      .Field("rateMin", &GameCamera::rateMin)
      .Field("rateMax", &GameCamera::rateMax)
      .Property("width", &GameCamera::width)
      .Property("height", &GameCamera::height)
      .Property("rate", &GameCamera::rate)
      .Property("cameraSize", &GameCamera::cameraSize)
      .Op("SetLeftRightPos", &GameCamera::SetLeftRightPos);
}
