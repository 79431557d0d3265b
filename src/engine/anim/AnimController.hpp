#pragma once
// The data an Animator plays: named parameters, clips and the states that pick them.
//
//   {"version": 1,
//    "parameters": {"PlayerState": 0, "Hurt": false, "Speed": 0.0},   // int, bool or float, with defaults
//    "clips": {
//      "Walk": {"frames": ["UI/Art/Characters/Sheep/Sheep_Walk_0", ...], "fps": 8, "loop": true},
//      "Bob":  {"keys": [{"t": 0, "position": [0, 0]}, {"t": 0.5, "position": [0, 0.1], "rotation": 5,
//               "scale": [1, 1]}], "loop": true}},
//    "states": [
//      {"name": "Dying", "when": {"PlayerState": 7}, "clip": "Dying"},
//      {"when": {"Speed": {"above": 0.5}}, "clip": "Walk"},
//      {"clip": "Idle"}]}                                               // no "when": always holds
//
// The first state, in list order, whose conditions all hold is the one shown. A condition is a
// value to equal (int or bool, as the parameter's type) or {"above": x} / {"below": x} for int and
// float parameters. A clip has sprite frames (pictures under data/ without extension, shown at
// `fps` frames per second) or transform keys at `t` seconds, linear between keys, or both. Keys
// are relative to the node's rest pose: `position` an offset in m, `rotation` degrees added,
// `scale` factors on the rest scale. Keys leave every channel they never name alone.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.hpp"

namespace eng {

enum class AnimParamType { Int, Bool, Float };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Int;
  double def = 0;  // ints and bools held exactly
};

struct AnimCondition {
  enum class Op { Equals, Above, Below };
  int param = 0;  // index into AnimController::params
  Op op = Op::Equals;
  double value = 0;
  bool Holds(double v) const;
};

struct TransformKey {
  float t = 0;  // s from the clip's start
  std::optional<Vec2> position;
  std::optional<float> rotation;
  std::optional<Vec2> scale;
};

struct TransformPose {
  std::optional<Vec2> position;
  std::optional<float> rotation;
  std::optional<Vec2> scale;
};

struct AnimClip {
  std::string name;
  std::vector<std::string> frames;
  float fps = 10;  // frames per second
  bool loop = true;
  std::vector<TransformKey> keys;  // in time order

  // The clip's length in s: frames / fps or the last key's time, whichever is longer.
  float Duration() const;
  // Frame shown `time` s after the clip started; -1 without frames.
  int FrameAt(double time) const;
  TransformPose PoseAt(double time) const;
  bool AnimatesTransform() const { return !keys.empty(); }
};

struct AnimState {
  std::string name;
  std::vector<AnimCondition> when;
  int clip = 0;  // index into AnimController::clips
};

struct AnimController {
  std::string source;  // file or component the data came from, for messages
  std::vector<AnimParam> params;
  std::vector<AnimClip> clips;
  std::vector<AnimState> states;

  int FindParam(const std::string& name) const;
  // First state whose conditions hold for `values` (one per parameter); -1 if none does.
  int Choose(const std::vector<double>& values) const;

  // Strict: any unknown key, wrong type, unknown clip or parameter, or missing picture throws
  // std::runtime_error naming the place ("clips.Walk.fps: ...").
  static std::shared_ptr<const AnimController> Parse(const nlohmann::json& j, const std::string& source);
  // data/<path>.json; throws like Parse, also for a missing or malformed file.
  static std::shared_ptr<const AnimController> Load(const std::string& path);
};

}  // namespace eng
