#pragma once
// Physics settings from data/project.json: layer names, the layer collision matrix, gravity and
// solver settings. The matrix is symmetric; by default every layer collides with every other.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/Math.hpp"

namespace eng {

class CollisionMatrix {
 public:
  CollisionMatrix() { masks_.fill(~0u); }
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool on);
  // The layers a collider on `layer` collides with, as a bit mask.
  uint32_t MaskFor(int layer) const { return layer >= 0 && layer < 32 ? masks_[layer] : 0u; }

 private:
  std::array<uint32_t, 32> masks_;
};

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};  // m/s^2
  float fixedStep = 0.02f;  // seconds
  int velocityIterations = 8;
  int positionIterations = 3;
  bool allowSleep = true;
  // Queries report trigger (sensor) shapes, and shapes that contain a ray's origin (at distance 0).
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  CollisionMatrix matrix;

  // Reads the "layers", "collisionMatrix" and "physics" sections; also names the layers in
  // eng::Layers. Problems are appended to `errors` and the affected entry is skipped.
  static PhysicsSettings FromJson(const nlohmann::json& project, std::vector<std::string>* errors);
  // data/project.json, or the defaults (with a logged error) when it is missing or broken.
  static PhysicsSettings LoadProject();
};

}  // namespace eng
