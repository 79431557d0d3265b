#pragma once
// Plays an AnimController on its node: named parameters that code sets every frame, and the
// state they pick, whose clip is sampled by game time. Sprite frames go to the SpriteRenderer
// named by `sprite`, or else the first one on this node or below it, unless a frame sink takes
// them (a screen picture has no SpriteRenderer); transform keys move this
// node's local transform (channels a clip stops animating return to the pose the node had when
// the animator woke).
//
// The state is chosen again whenever a parameter changes and every Update; switching state
// restarts its clip from 0, and a change that keeps the same state keeps it playing. A clip
// entered during a frame shows its first pose for that frame; time runs from the next Update.
//
// Data: {"type": "Animator", "controller": "Anim/Sheep"} names data/Anim/Sheep.json, or
// "controller": {...} gives the same document inline (format in AnimController.hpp).
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimController.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

class SpriteRenderer;
class TypeRegistry;

// The controller field as data writes it: a file path, or inline (path empty).
struct AnimControllerRef {
  std::string path;
  std::shared_ptr<const AnimController> data;
};

class Animator : public Component {
 public:
  static void Bind(TypeBuilder<Animator>& b);

  AnimControllerRef controller;
  Handle<SpriteRenderer> sprite;
  float speed = 1.f;  // playback rate; 0 holds the pose

  // Where clip frames go instead of a SpriteRenderer (a UI picture); the current frame is
  // handed over at once.
  void SetFrameSink(std::function<void(const std::string& picture)> sink);

  void SetController(std::shared_ptr<const AnimController> data);
  const AnimController* Controller() const { return controller.data.get(); }

  // Setting a parameter the controller does not declare, or of another type, is logged once
  // per name and ignored; reading one gives 0 / false.
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Name of the state shown; empty before any state has held.
  std::string CurrentState() const;
  // Seconds of game time into the current state's clip (times speed).
  double StateTime() const { return stateTime_; }
  // Frame index of the current clip; -1 for a clip without frames or no state.
  int CurrentFrame() const { return lastFrame_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Set(const std::string& name, AnimParamType type, double value);
  double Get(const std::string& name, AnimParamType type) const;
  void ResetParameters();
  void SyncParameters();
  void Evaluate();
  void Enter(int state);
  void Apply();
  void RestoreRest(const AnimClip& clip);
  SpriteRenderer* Sprite();
  void ReportOnce(const std::string& key, const std::string& message);

  std::function<void(const std::string&)> frameSink_;
  std::vector<double> values_;
  int state_ = -1;
  double stateTime_ = 0;
  long long enteredFrame_ = -1;
  int lastFrame_ = -1;
  bool awake_ = false;
  // The node's local pose when the animator woke, in m, degrees and scale factors.
  Vec3 restPosition_{};
  float restRotation_ = 0;
  Vec3 restScale_{1, 1, 1};
  std::unordered_set<std::string> reported_;
};

void RegisterAnimComponents(TypeRegistry& registry);

}  // namespace eng
