/*
 * Runs the game frame and owns the two hidden root nodes under which scene and persistent trees
 * live. Frame advances time, runs queued starts, fixed steps, updates, timers and tweens, then
 * frees what was queued for destruction, switches scene and renders. Components sit in one general
 * list and in a list per frame call; leaving them only nulls the slots, and Frame closes the gaps
 * near its end. Scene files can be parsed on a worker thread, but nodes are built and attached in
 * ProcessSceneSwitch, after the frame's updates.
 */
#include "engine/scene/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/data/SceneLoad.hpp"
#include "engine/data/Template.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/MainQueue.hpp"

namespace eng {

SceneLoad::SceneLoad(std::string name) : name_(std::move(name)) {
  // The resource cache is main-thread only: the path is resolved here and the worker reads the
  // file directly. Building nodes stays on the main thread too.
  std::string rel = "scenes/" + name_ + ".json";
  auto full = Resources::FullPath(rel);
  worker_ = std::thread([this, rel, full] {
    std::ifstream in(full ? *full : std::filesystem::path(), std::ios::binary);
    if (!full || !in) {
      error_ = rel + ": missing or unreadable";
    } else {
      try {
        json_ = std::make_shared<const nlohmann::json>(nlohmann::json::parse(in));
      } catch (const nlohmann::json::exception& e) {
        error_ = rel + ": " + e.what();
      }
    }
    // Set last, once json_ or error_ has been filled in, because Progress and the scene switch
    // take it as the sign that the parse is over.
    parsed_ = true;
  });
}

// Destroying a std::thread that is still joinable ends the program, so dropping the last reference
// waits for the parse.
SceneLoad::~SceneLoad() {
  if (worker_.joinable()) worker_.join();
}

// Goes 0.45 while parsing, 0.9 once parsed and 1 when the switch was handled. A failed load ends
// at 1 too.
float SceneLoad::Progress() const { return done_ ? 1.f : (parsed_ ? 0.9f : 0.45f); }

Engine& Engine::Get() {
  assert(instance_);
  return *instance_;
}

Engine::Engine() {
  assert(!instance_ && "one engine at a time");
  instance_ = this;
  sceneRoot_ = std::make_unique<Node>("#scene");
  sceneRoot_->isEngineRoot_ = true;
  persistentRoot_ = std::make_unique<Node>("#persistent");
  persistentRoot_->isEngineRoot_ = true;
  tweens_ = std::make_unique<Tweens>();
  Time::now_ = 0;
  Time::delta_ = 0;
  Time::frame_ = 0;
  Time::inFixed_ = false;
}

// The trees go first, while scheduler, tweens and systems still exist for the OnDisable and
// OnDestroy calls. Systems are then removed last to first, and instance_ is cleared at the end
// because component destructors look it up.
Engine::~Engine() {
  DestroyImmediate(sceneRoot_.get());
  DestroyImmediate(persistentRoot_.get());
  scheduler_.Clear();
  tweens_->Clear();
  while (!systems_.empty()) systems_.pop_back();
  if (pendingAsync_ && pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
  // Components of trees still held outside the scene outlive this list.
  for (Component* c : components_)
    if (c) {
      // With -1 here, the destructor of such a component skips Unregister and cannot reach the
      // lists of a later engine.
      c->registryIndex_ = -1;
      std::fill(std::begin(c->callIndex_), std::end(c->callIndex_), -1);
    }
  instance_ = nullptr;
}

Node* Engine::CreateRoot(std::string name) { return sceneRoot_->CreateChild(std::move(name)); }

Node* Engine::AddRoot(std::unique_ptr<Node> node) {
  if (!node) return nullptr;
  bool persistent = node->IsPersistent();
  return (persistent ? persistentRoot_ : sceneRoot_)->AddChild(std::move(node));
}

// Works on the whole tree that holds the given node. A tree not under the scene root just gets the
// mark, which AddRoot reads when the tree is attached.
void Engine::KeepAcrossScenes(Node* root) {
  if (!root) return;
  root = root->Root();
  root->SetPersistent(true);
  if (root->Parent() == sceneRoot_.get()) {
    // Moved without lifecycle calls: it stays active the whole time.
    auto self = root->Unlink();
    self->parent_ = persistentRoot_.get();
    persistentRoot_->children_.push_back(std::move(self));
  }
}

Node* Engine::Find(std::string_view path) {
  while (!path.empty() && path[0] == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;  // the hidden roots are not scene nodes
  // Persistent trees are searched first, so they win when both roots hold the same path.
  if (Node* n = persistentRoot_->Find(path)) return n;
  return sceneRoot_->Find(path);
}

void Engine::Register(Component* c) {
  if (c->registryIndex_ >= 0) return;
  c->registryIndex_ = static_cast<int>(components_.size());
  components_.push_back(c);
  for (int k = 0; k < Component::kFrameCallKinds; ++k)
    if (c->frameCalls_ & (1u << k)) {
      c->callIndex_[k] = static_cast<int>(callers_[k].size());
      callers_[k].push_back(c);
    }
}

void Engine::Unregister(Component* c) {
  int i = c->registryIndex_;
  if (i < 0 || static_cast<size_t>(i) >= components_.size() || components_[i] != c) return;
  // Nulled, not erased: this can run from inside a ForEachLive loop, and erasing would shift the
  // slots still to be visited and make other components' stored indexes wrong.
  components_[i] = nullptr;
  c->registryIndex_ = -1;
  for (int k = 0; k < Component::kFrameCallKinds; ++k) {
    const int j = c->callIndex_[k];
    if (j >= 0 && static_cast<size_t>(j) < callers_[k].size() && callers_[k][j] == c) callers_[k][j] = nullptr;
    c->callIndex_[k] = -1;
  }
  ++nullCount_;
}

size_t Engine::ComponentCount() const { return components_.size() - nullCount_; }

void Engine::QueueStart(Component* c) { pendingStart_.push_back(Handle<Component>(c)); }
void Engine::QueueDestroy(Node* n) { destroyNodes_.push_back(Handle<Node>(n)); }
void Engine::QueueDestroy(Component* c) { destroyComponents_.push_back(Handle<Component>(c)); }

// Runs at most 8 passes, so Starts that keep creating components cannot hang the frame; what is
// left stays queued for the next call. A component that is disabled by now is dropped, and
// SetEnabled queues it again later.
void Engine::RunStarts() {
  // Starts may create components whose own Start then runs in the same pass.
  for (int pass = 0; pass < 8 && !pendingStart_.empty(); ++pass) {
    std::vector<Handle<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& h : batch) {
      Component* c = h.Get();
      if (!c || c->started_ || c->destroying_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::ForEachLive(int kind, void (Component::*call)()) {
  const std::vector<Component*>& list = callers_[kind];
  // The size is taken once, so components registered during the loop wait for the next round.
  // Indexing is needed because such a registration can reallocate the vector.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->enableCalled_ && !c->destroying_) (c->*call)();
  }
}

// How far time has moved into the next fixed step: a leftover of a quarter step gives 0.25. The
// clamp also catches the slightly negative leftover that the tolerance in Frame allows.
float Engine::FixedStepFraction() const {
  return static_cast<float>(std::clamp(fixedAccumulator_ / Time::kFixedDelta, 0.0, 1.0));
}

void Engine::BeginDrawingPose() {
  const float alpha = FixedStepFraction();
  for (auto& s : systems_) s->PoseForDrawing(alpha);
}

void Engine::EndDrawingPose() {
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->EndPoseForDrawing();
}

void Engine::Frame(double dt) {
  // A 2 second stall counts as 0.25 s, which bounds the number of fixed steps one frame must catch
  // up on. Negative time counts as 0.
  dt = std::clamp(dt, 0.0, 0.25);
  Time::delta_ = static_cast<float>(dt);
  Time::now_ += dt;
  Time::frame_++;

  MainQueue::Drain();
  for (auto& s : systems_) s->BeginFrame();
  RunStarts();

  fixedAccumulator_ += dt;
  // The small tolerance lets a step run when rounding leaves the sum just short of a full one.
  while (fixedAccumulator_ + 1e-9 >= Time::kFixedDelta) {
    fixedAccumulator_ -= Time::kFixedDelta;
    Time::inFixed_ = true;
    ForEachLive(Component::kFixedUpdateCall, &Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(Time::kFixedDelta);
    Time::inFixed_ = false;
  }

  // Components enabled during the fixed steps get their Start here, ahead of their first Update.
  RunStarts();
  ForEachLive(Component::kUpdateCall, &Component::Update);
  scheduler_.Tick();
  ForEachLive(Component::kLateUpdateCall, &Component::LateUpdate);
  for (auto& s : systems_) s->LateFrame();
  tweens_->Tick(static_cast<float>(dt));
  scheduler_.TickEndOfFrame();
  for (auto& s : systems_) s->EndFrame();
  ProcessDestroys();
  ProcessSceneSwitch();
  // Gaps are closed here, after the loops over these lists and after the scene switch, which
  // leaves many. Stored slots must be renumbered with them: in [A, null, B], B moves from 2 to 1.
  if (nullCount_ > 0) {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = static_cast<int>(i);
    for (int k = 0; k < Component::kFrameCallKinds; ++k) {
      std::erase(callers_[k], nullptr);
      for (size_t i = 0; i < callers_[k].size(); ++i) callers_[k][i]->callIndex_[k] = static_cast<int>(i);
    }
    nullCount_ = 0;
  }
  for (auto& s : systems_) s->Render();
}

// Each flag changes before its callback, so a nested or repeated call does not run OnDisable or
// OnDestroy twice. The component is not freed here.
void Engine::DestroyComponentNow(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
}

void Engine::FinishDestroy(Node* n) {
  // Disable calls first (as a deactivation), then OnDestroy for the whole subtree.
  if (n->activeInHierarchy_ && n->IsLive()) {
    n->activeSelf_ = false;
    n->RefreshActive(false, true);
  }
  // An explicit stack walks the subtree, with a node's own components handled before those of its
  // children. Nothing is unlinked until the walk ends, so the pointers on the stack stay valid.
  std::vector<Node*> stack{n};
  while (!stack.empty()) {
    Node* cur = stack.back();
    stack.pop_back();
    cur->destroying_ = true;
    for (size_t i = 0; i < cur->components_.size(); ++i) {
      Component* c = cur->components_[i].get();
      c->destroying_ = true;
      DestroyComponentNow(c);
      if (c->awoken_) Unregister(c);
    }
    for (auto& child : cur->children_) stack.push_back(child.get());
  }
  if (n->parent_) {
    auto self = n->Unlink();  // freed here, handles to the subtree read null from now on
  }
}

// Callbacks may queue more destroys, so the queues are swapped out and the work repeats up to 8
// times; any rest waits for the next frame. An entry already freed, such as a child of a destroyed
// node, reads null and is skipped.
void Engine::ProcessDestroys() {
  for (int pass = 0; pass < 8 && (!destroyNodes_.empty() || !destroyComponents_.empty()); ++pass) {
    std::vector<Handle<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c) continue;
      DestroyComponentNow(c);
      if (c->awoken_) Unregister(c);
      auto& list = c->node_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          list.erase(it);
          break;
        }
    }
    std::vector<Handle<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& h : nodes)
      if (Node* n = h.Get()) FinishDestroy(n);
  }
}

void Engine::DestroyImmediate(Node* n) {
  if (!n) return;
  // The hidden roots are emptied but kept. The loop ends because FinishDestroy unlinks the child
  // it is given.
  if (n->isEngineRoot_) {
    while (n->ChildCount() > 0) FinishDestroy(n->Child(n->ChildCount() - 1));
    return;
  }
  FinishDestroy(n);
}

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  // Replaces a load still pending, which then never activates. If nobody else holds that one, its
  // destructor blocks until its worker is done.
  pendingAsync_ = std::make_shared<SceneLoad>(name);
  return pendingAsync_;
}

// The old tree is gone before the systems hear of the change, and they hear of it before new nodes
// are attached. A null document leaves the scene root without new nodes.
void Engine::SwitchScene(const std::string& name, const void* parsed) {
  const auto* j = static_cast<const nlohmann::json*>(parsed);
  // Timers of the old scene end with their owners; persistent roots keep theirs.
  DestroyImmediate(sceneRoot_.get());
  sceneName_ = name;
  for (auto& s : systems_) s->SceneChanged();
  if (!j) return;
  auto roots = Templates::BuildScene(*j, "scenes/" + name + ".json");
  if (roots.empty()) Log::Error("scene " + name + " has no roots or did not load");
  // Attach all roots before any lifecycle call would need another root: build detached, then
  // add in order.
  for (auto& r : roots) AddRoot(std::move(r));
  Log::Info("scene loaded: " + name);
}

void Engine::ProcessSceneSwitch() {
  if (!pendingScene_.empty()) {
    // Cleared before loading, so a failed name is not retried each frame and a LoadScene made
    // during the switch is kept for the next one. On failure the current scene stays.
    std::string name = std::exchange(pendingScene_, {});
    std::string error;
    auto j = Templates::ReadFile("scenes/" + name, &error);
    if (!j) {
      Log::Error("scene " + name + ": " + error);
      return;
    }
    SwitchScene(name, j.get());
    return;
  }
  if (pendingAsync_ && pendingAsync_->allowSceneActivation &&
      (pendingAsync_->Ready() || lockstepLoads_)) {
    auto load = std::exchange(pendingAsync_, nullptr);
    // With lockstepLoads_ the parse may still be running, and the join waits for it. Only after it
    // may json_ and error_ be read.
    if (load->worker_.joinable()) load->worker_.join();
    if (!load->json_) {
      Log::Error("scene " + load->name_ + ": " + load->error_);
      load->done_ = true;
      return;
    }
    SwitchScene(load->name_, load->json_.get());
    load->done_ = true;
  }
}

}  // namespace eng
