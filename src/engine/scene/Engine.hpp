#pragma once
// The frame loop and the running scene. One Engine exists per process while the game (or a
// test) runs. Frame order, fixed and deterministic:
//   main-thread queue -> systems' BeginFrame (input, pointer and gesture dispatch)
//   -> pending Starts -> fixed steps of 0.02 s (FixedUpdate, then systems' FixedStep:
//      physics and contact delivery) -> pending Starts -> Update -> delayed calls and
//   routines -> LateUpdate -> systems' LateFrame (camera driver) -> tweens -> end-of-frame
//   routines and systems' EndFrame -> deferred destroys and scene switches -> Render.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/Time.hpp"

namespace eng {

class Tweens;
class SceneLoad;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void LateFrame() {}
  virtual void EndFrame() {}
  virtual void Render() {}
  // Called when the scene is replaced, after the old scene's nodes are gone.
  virtual void SceneChanged() {}
  // Around drawing a frame: move what the fixed steps move to where it is `alpha` (0..1) of the
  // way from its pose before the last step to its pose now, then put back exactly what was there.
  // Only the picture sees the in-between pose; the game never does.
  virtual void PoseForDrawing(float /*alpha*/) {}
  virtual void EndPoseForDrawing() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Instance() { return instance_; }
  static Engine& Get();

  // The running scene's roots live under SceneRoot; persistent ones under PersistentRoot.
  Node* SceneRoot() { return sceneRoot_.get(); }
  Node* PersistentRoot() { return persistentRoot_.get(); }
  Node* CreateRoot(std::string name);
  Node* AddRoot(std::unique_ptr<Node> node);
  // Marks a root node persistent and moves it where scene changes do not reach.
  void KeepAcrossScenes(Node* root);
  // "/Name/Child": searched among persistent roots, then scene roots.
  Node* Find(std::string_view path);

  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    systemsByType_[typeid(T)] = raw;
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Advances the game by dt seconds of game time (clamped to 0.25 s).
  void Frame(double dt);
  // How far the game time is past the last fixed step, in steps (0..1): where a drawn frame
  // falls between two physics steps.
  float FixedStepFraction() const;
  // Every system's PoseForDrawing at the current fraction, and its undoing. Drawing between
  // them shows motion evenly at any frame rate; game state is the same after as before.
  void BeginDrawingPose();
  void EndDrawingPose();

  Scheduler& Timers() { return scheduler_; }
  Tweens& TweenSystem() { return *tweens_; }

  // Scenes are node templates under data/scenes/NAME.json. The switch happens at the end of
  // the current frame: every non-persistent root is destroyed, the new scene's roots created.
  void LoadScene(const std::string& name);
  // Reads and parses the scene off the main thread; the switch waits until the returned load
  // is allowed to activate.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Lockstep: a background load that is allowed to activate finishes inside that frame instead
  // of whenever its thread is done. The test harness steps frames faster than real time and
  // needs a frame count to mean the same on a busy machine as on an idle one.
  void SetLockstepLoads(bool on) { lockstepLoads_ = on; }
  const std::string& CurrentSceneName() const { return sceneName_; }

  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  // Components that are awake; the frame loop calls them. Internal to the engine.
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueDestroy(Node* n);
  void QueueDestroy(Component* c);
  void QueueStart(Component* c);
  size_t ComponentCount() const;

  // Destroys everything now: components get OnDisable and OnDestroy. Used by tests and at exit.
  void DestroyImmediate(Node* n);

 private:
  void RunStarts();
  void ForEachLive(int kind, void (Component::*call)());
  void ProcessDestroys();
  void ProcessSceneSwitch();
  void SwitchScene(const std::string& name, const void* parsedJson);
  void FinishDestroy(Node* n);
  static void DestroyComponentNow(Component* c);

  static inline Engine* instance_ = nullptr;
  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<Node> persistentRoot_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  std::vector<Component*> components_;  // registered, null where unregistered this frame
  // The registered components that have each frame call of their own, in registration order,
  // null where unregistered this frame.
  std::vector<Component*> callers_[Component::kFrameCallKinds];
  size_t nullCount_ = 0;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Node>> destroyNodes_;
  std::vector<Handle<Component>> destroyComponents_;
  Scheduler scheduler_;
  std::unique_ptr<Tweens> tweens_;
  double fixedAccumulator_ = 0;
  std::string sceneName_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> pendingAsync_;
  bool quit_ = false;
  bool lockstepLoads_ = false;
};

}  // namespace eng
