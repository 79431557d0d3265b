// Lifecycle order, deferred destroy, handles, hierarchy, scenes and the fixed step.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/data/SceneLoad.hpp"
#include "engine/data/Template.hpp"
#include "support/core_fixture.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;
using coretest::Journal;
using coretest::Recorder;
using eng::Handle;
using eng::Node;
using eng::Vec3;

namespace {

// Adds a Recorder to its own node during its first Update.
class Adder : public eng::Component {
 public:
  // The two journal entries bracket AddComponent, so whatever the new Recorder logs between them
  // must have run inside that call rather than later in the frame.
  void Update() override {
    Journal().push_back("Adder.Update");
    if (!added_) {
      added_ = true;
      node()->AddComponent<Recorder>("+");
      Journal().push_back("Adder.added");
    }
  }

 private:
  // Limits the node to one extra Recorder: the first Update adds it, later ones only write
  // "Adder.Update".
  bool added_ = false;
};

// Counts fixed steps so that a test can compare the total with the game time it has fed in.
class CountFixed : public eng::Component {
 public:
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

// Frame calls of its own: LateUpdate only; and one that has Recorder's through inheritance.
class LateOnly : public eng::Component {
 public:
  // The suffix is ".Late", not ".LateUpdate", so a filter on "Update" passes these entries by,
  // while a filter on ".Late" finds both kinds.
  void LateUpdate() override { Journal().push_back(node()->Name() + ".Late"); }
};
// Declares nothing of its own, so each frame call it receives has to be found through its base
// class.
class HeirOfRecorder : public Recorder {};

class LifecycleTest : public coretest::EngineTest {
 protected:
  // Templates name component types by string, so Recorder has to be registered before Build can
  // create one. The "tag" field lets the JSON tell apart two Recorders on the same node, as in
  // "A1" and "A2".
  void SetUp() override {
    EngineTest::SetUp();
    eng::TypeRegistry::Get().Register<Recorder>("Recorder").Field("tag", &Recorder::tag);
  }
  // Wraps the given root in a version 1 template document and hands the built tree to the caller,
  // which owns it until AddRoot takes it. ASSERT macros need a void function, so problems are
  // reported with EXPECT here and callers assert on the returned pointer themselves.
  std::unique_ptr<Node> Build(const nlohmann::json& root) {
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson({{"version", 1}, {"root", root}}, "test.json", &errors);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return tree;
  }
};

TEST_F(LifecycleTest, TemplateRunsAwakeEnablePreOrderThenStartsBeforeUpdates) {
  auto rec = [](const char* tag) { return nlohmann::json{{"type", "Recorder"}, {"tag", tag}}; };
  auto tree = Build({{"name", "R"},
                     {"components", {rec("")}},
                     {"children",
                      {{{"name", "A"},
                        {"components", {rec("1"), rec("2")}},
                        {"children", {{{"name", "D"}, {"components", {rec("")}}}}}},
                       {{"name", "B"}, {"components", {rec("")}}}}}});
  ASSERT_TRUE(tree);
  E().AddRoot(std::move(tree));
  // Awake and OnEnable come as a pair for each component, not as two passes over the tree. A
  // node's components go in listed order, then its children depth first, which puts D, the child
  // of A, ahead of B.
  std::vector<std::string> atInstantiate = {"R.Awake",  "R.OnEnable",  "A1.Awake", "A1.OnEnable", "A2.Awake",
                                            "A2.OnEnable", "D.Awake", "D.OnEnable", "B.Awake",  "B.OnEnable"};
  EXPECT_EQ(Journal(), atInstantiate);
  Journal().clear();
  E().Frame(0.01);  // shorter than a fixed step: no FixedUpdate in the way
  // Three full passes, each in waking order: every Start precedes the first Update, and every
  // Update precedes the first LateUpdate.
  std::vector<std::string> firstFrame = {"R.Start",      "A1.Start",      "A2.Start",      "D.Start",
                                         "B.Start",      "R.Update",      "A1.Update",     "A2.Update",
                                         "D.Update",     "B.Update",      "R.LateUpdate",  "A1.LateUpdate",
                                         "A2.LateUpdate", "D.LateUpdate", "B.LateUpdate"};
  EXPECT_EQ(Journal(), firstFrame);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  Node* n = E().CreateRoot("N");
  n->AddComponent<Adder>();
  Frames(2, 0.01);
  // The first frame ends at "Adder.added": the new Recorder is awake but gets no Update or
  // LateUpdate yet. The second frame opens with its Start, even before Adder's own Update, and
  // then updates both in waking order.
  std::vector<std::string> expected = {"Adder.Update", "N+.Awake",     "N+.OnEnable",  "Adder.added",
                                       "N+.Start",     "Adder.Update", "N+.Update",    "N+.LateUpdate"};
  EXPECT_EQ(Journal(), expected);
}

// The loop leaves out only the calls a type does not have: inherited ones still come, made in
// code or from a template, and the order among those that have a call stays the order of waking.
TEST_F(LifecycleTest, FrameCallsReachEveryTypeThatHasThemInWakingOrder) {
  eng::TypeRegistry::Get().Register<HeirOfRecorder>("HeirOfRecorder", "Recorder");
  eng::TypeRegistry::Get().Register<LateOnly>("LateOnly");
  // LateOnly is listed before HeirOfRecorder, so T's late calls must come out as "T.Late" and then
  // "T.LateUpdate".
  auto tree = Build({{"name", "T"}, {"components", {{{"type", "LateOnly"}}, {{"type", "HeirOfRecorder"}}}}});
  ASSERT_TRUE(tree);
  E().AddRoot(std::move(tree));
  E().CreateRoot("A")->AddComponent<HeirOfRecorder>();
  E().CreateRoot("B")->AddComponent<LateOnly>();
  E().CreateRoot("C")->AttachComponent(std::make_unique<LateOnly>());  // type unknown to the loop
  Frames(1, 0.01);
  // The filter matches part of an entry, so "Update" also picks up "LateUpdate". LateOnly nodes
  // must not show up here, as they have no Update.
  EXPECT_EQ(Only("Update"), (std::vector<std::string>{"T.Update", "A.Update", "T.LateUpdate", "A.LateUpdate"}));
  EXPECT_EQ(Only(".Late"), (std::vector<std::string>{"T.Late", "T.LateUpdate", "A.LateUpdate", "B.Late", "C.Late"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesWithoutEnableUntilEnabled) {
  auto tree = Build({{"name", "N"}, {"components", {{{"type", "Recorder"}, {"enabled", false}}}}});
  ASSERT_TRUE(tree);
  Node* n = E().AddRoot(std::move(tree));
  Frames(1, 0.01);
  // A frame has passed, yet there is no Start either: a disabled component is only woken, and its
  // Start waits until it is enabled.
  EXPECT_EQ(Journal(), std::vector<std::string>{"N.Awake"});
  Journal().clear();
  n->GetComponent<Recorder>()->SetEnabled(true);
  Frames(1, 0.01);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"N.OnEnable", "N.Start", "N.Update", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeUntilActivated) {
  Node* p = E().CreateRoot("P");
  p->SetActive(false);
  // The child is itself active; only its parent is not, and that is enough to hold back its Awake.
  p->CreateChild("C")->AddComponent<Recorder>();
  Frames(1, 0.01);
  EXPECT_TRUE(Journal().empty());
  p->SetActive(true);
  // Checked without running a frame: SetActive makes these calls before it returns.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  Journal().clear();
  p->SetActive(false);
  // Switching off again logs OnDisable alone; the component stays awake and is not destroyed.
  EXPECT_EQ(Journal(), std::vector<std::string>{"C.OnDisable"});
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndThenDisablesAndDestroysSubtree) {
  Node* p = E().CreateRoot("P");
  p->AddComponent<Recorder>();
  Node* c = p->CreateChild("C");
  c->AddComponent<Recorder>();
  Frames(1, 0.01);
  // Handles rather than raw pointers, because they can still be tested after the objects are gone.
  Handle<Node> hp(p), hc(c);
  Handle<eng::Component> hcomp(c->GetComponent<Recorder>());
  Journal().clear();
  p->Destroy();
  EXPECT_TRUE(hp && hc && hcomp) << "destroy must wait for the frame's end";
  E().Frame(0.01);
  // The frame still ran its updates before the destroy at its end.
  std::vector<std::string> expected = {"P.Update",     "C.Update",  "P.LateUpdate", "C.LateUpdate",
                                       "P.OnDisable",  "C.OnDisable", "P.OnDestroy", "C.OnDestroy"};
  // OnDisable reaches the whole subtree before the first OnDestroy, so no component is destroyed
  // while another in the subtree is still enabled. Both passes go parent first.
  EXPECT_EQ(Journal(), expected);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hcomp);
  EXPECT_EQ(E().ComponentCount(), 0u);
}

TEST_F(LifecycleTest, HandlesStayNullWhenSlotIsReusedAndCastChecksType) {
  Node* a = E().CreateRoot("A");
  Handle<Node> old(a);
  Handle<eng::Component> rec(a->AddComponent<Recorder>());
  a->Destroy();
  E().Frame(0.01);
  Node* b = E().CreateRoot("B");  // may take the freed slot
  // Must hold whether or not B landed in A's old slot: a handle refers to the object it was made
  // from, not to whatever occupies the place now.
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_TRUE(Handle<Node>(b));
  Handle<eng::Component> live(b->AddComponent<Recorder>());
  EXPECT_FALSE(rec);
  EXPECT_TRUE(eng::HandleCast<Recorder>(live));
  // A cast to a type the component does not have yields a null handle, although the source handle
  // is live.
  EXPECT_FALSE(eng::HandleCast<Adder>(live));
}

TEST_F(LifecycleTest, FreeingDetachedSubtreeDropsItsComponentsFromTheFrameLoop) {
  Node* p = E().CreateRoot("P");
  p->CreateChild("C")->AddComponent<Recorder>();
  Frames(1, 0.01);
  ASSERT_EQ(E().ComponentCount(), 1u);
  // Ownership moves to the test here, so the node is later freed directly instead of through
  // Destroy and the end of a frame. Detaching already disables the component.
  std::unique_ptr<Node> detached = p->Child(0)->DetachFromParent();
  EXPECT_EQ(Journal().back(), "C.OnDisable");
  detached.reset();
  EXPECT_EQ(E().ComponentCount(), 0u);
  Frames(2, 0.01);  // must not touch the freed component
}

struct ReparentCase {
  const char* name;
  Vec3 parentPos;
  float parentRot;
  Vec3 parentScale;
};

// Each case records world position, rotation and scale, reparents with the keep-world flag set,
// and compares. The child's own scale of 1 by 3 and rotation of 20 make sure a mix-up of axes or
// order shows.
TEST_F(LifecycleTest, SetParentKeepsWorldPlacementWhenAsked) {
  const ReparentCase cases[] = {
      {"plain", {3, 4, 0}, 0, {1, 1, 1}},
      {"rotated", {1, -2, 0}, 90, {1, 1, 1}},
      {"scaled", {0, 0, 0}, 30, {2, 0.5f, 1}},
      {"mirrored", {-5, 1, 0}, 0, {-1, 1, 1}},
      {"mirrored rotated scaled", {2, 2, 0}, -45, {-2, 2, 1}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Node* parent = E().CreateRoot("Parent");
    parent->SetLocalPosition(tc.parentPos);
    parent->SetLocalRotation(tc.parentRot);
    parent->SetLocalScale(tc.parentScale);
    Node* n = E().CreateRoot("N");
    n->SetLocalPosition({1.5f, -0.5f, 2});
    n->SetLocalRotation(20);
    n->SetLocalScale({1, 3, 1});
    Vec3 pos = n->Position();
    float rot = n->Rotation();
    eng::Vec2 scale = n->LossyScale();
    eng::Vec2 probe = n->TransformPoint({1, 1});  // a point off the pivot pins rotation and scale together

    n->SetParent(parent, true);
    EXPECT_EQ(n->Parent(), parent);
    EXPECT_NEAR(n->Position().x, pos.x, 1e-4);
    EXPECT_NEAR(n->Position().y, pos.y, 1e-4);
    EXPECT_NEAR(n->Position().z, pos.z, 1e-4);
    // Angles that differ by whole turns are equal: 340 against -20 leaves 360, which remainder
    // turns into 0.
    EXPECT_NEAR(std::remainder(n->Rotation() - rot, 360.f), 0, 1e-3);
    EXPECT_NEAR(n->LossyScale().x, scale.x, 1e-4);
    EXPECT_NEAR(n->LossyScale().y, scale.y, 1e-4);
    // Under a rotated parent with unequal scales, keeping the world shape would need a shear,
    // which position, rotation and scale cannot express. The probe point is therefore skipped for
    // "scaled" (2 by 0.5). Absolute values keep the mirrored cases in, such as -2 by 2.
    if (std::abs(tc.parentScale.x) == std::abs(tc.parentScale.y)) {
      EXPECT_NEAR(n->TransformPoint({1, 1}).x, probe.x, 1e-4);
      EXPECT_NEAR(n->TransformPoint({1, 1}).y, probe.y, 1e-4);
    }

    n->SetParent(nullptr, false);  // back to the roots keeping the local values
    // A null parent means top level, where Parent() gives the scene root instead of null.
    EXPECT_EQ(n->Parent(), E().SceneRoot());
    parent->Destroy();
    n->Destroy();
    // Destroy is deferred, so this frame clears both nodes before the next case creates its own.
    E().Frame(0.01);
  }
}

TEST_F(LifecycleTest, FindFollowsRelativeParentAndAbsolutePaths) {
  Node* root = E().CreateRoot("Root");
  Node* a = root->CreateChild("a");
  Node* b = a->CreateChild("b");
  Node* x = root->CreateChild("x");
  Node* keep = E().CreateRoot("Keep");
  E().KeepAcrossScenes(keep);
  // From b, "../../x" climbs to a, then Root, and goes down to x. An empty path is the starting
  // node itself, "/" alone finds nothing, and ".." from a top-level node gives null. "/Keep" shows
  // that absolute paths also reach nodes kept across scenes.
  struct Case {
    Node* from;
    const char* path;
    Node* expected;
  } cases[] = {
      {root, "a/b", b},   {root, "a/missing", nullptr}, {b, "..", a},        {b, "../..", root},
      {b, "../../x", x},  {root, "..", nullptr},         {b, "/Root/x", x},   {b, "/Keep", keep},
      {root, "", root},   {root, "/", nullptr},          {b, "/Nope", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.from->Find(c.path), c.expected);
  }
  EXPECT_EQ(b->Path(), "/Root/a/b");
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  // The expected counts follow from a step of 0.02 s: 3 frames of 1/30 s make 0.1 s, so 5 steps,
  // and 2 frames of 0.1 s make 10. Frames shorter than a step, as at 1/60 s, must carry their
  // remainder over to reach 5 steps in 6 frames.
  struct Case {
    double dt;
    int frames;
    int steps;
  } cases[] = {{1.0 / 30, 3, 5}, {1.0 / 30, 30, 50}, {1.0 / 60, 6, 5}, {0.02, 10, 10}, {0.1, 2, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    // A fresh engine per case, so leftover step time cannot leak from one into the next.
    engine_.reset();
    // The old engine is reset first because assignment alone would construct the new one while the
    // old one still existed.
    engine_ = std::make_unique<eng::Engine>();
    auto* counter = E().CreateRoot("N")->AddComponent<CountFixed>();
    E().Frame(0);  // runs Start, so every later step counts
    Frames(c.frames, c.dt);
    EXPECT_EQ(counter->fixed, c.steps);
  }
}

// ---- scenes --------------------------------------------------------------------------

class TempData {
 public:
  // Creates a unique directory and makes it the data directory for the lifetime of this object.
  // mkdtemp overwrites the X characters in place, hence the local, modifiable string.
  TempData() {
    std::string pattern = (fs::temp_directory_path() / "sheepish-core-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::create_directories(dir_ / "scenes");
    dataDir_.Set(dir_);
  }
  // Uses the overload that reports through an error code, since an exception leaving a destructor
  // would end the test program.
  ~TempData() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The temporary stream closes at the end of the statement, so the file is complete when Write
  // returns. Directories in the path must already exist; the constructor makes only "scenes".
  void Write(const std::string& rel, const nlohmann::json& j) { std::ofstream(dir_ / rel) << j.dump(); }

 private:
  testsupport::ScopedDataDir dataDir_;
  fs::path dir_;
};

// Queues one delayed call from Start. The callback captures this, so it may run only while the
// component exists; the count shows whether it was lost or repeated.
class TimerKeeper : public eng::Component {
 public:
  int fired = 0;
  void Start() override {
    Invoke("tick", 0.5f, [this] { ++fired; });
  }
};

class SceneTest : public LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    // Scene A has two bare roots to be removed; scene B carries a Recorder so that its waking
    // appears in the journal.
    data_.Write("scenes/A.json", {{"version", 1}, {"roots", {{{"name", "A1"}}, {{"name", "A2"}}}}});
    data_.Write("scenes/B.json", {{"version", 1}, {"roots", {{{"name", "B1"}, {"components", {{{"type", "Recorder"}}}}}}}});
  }
  // Built with the fixture, before SetUp runs, so the data directory is already redirected when
  // the scene files are written.
  TempData data_;
};

TEST_F(SceneTest, LoadSceneReplacesSceneRootsAndKeepsPersistentOnesWithTheirTimers) {
  E().LoadScene("A");
  E().Frame(0.01);
  ASSERT_TRUE(E().Find("/A1"));
  Node* keep = E().CreateRoot("Keep");
  auto* keeper = keep->AddComponent<TimerKeeper>();
  E().KeepAcrossScenes(keep);
  Handle<Node> a1(E().Find("/A1"));
  E().Frame(0.01);  // Start queues the delayed call
  E().LoadScene("B");
  E().Frame(0.01);
  EXPECT_FALSE(a1);
  EXPECT_EQ(E().Find("/A2"), nullptr);
  EXPECT_TRUE(E().Find("/B1"));
  EXPECT_EQ(E().Find("/Keep"), keep);
  EXPECT_EQ(E().CurrentSceneName(), "B");
  EXPECT_EQ(Only("B1.Awake").size(), 1u);
  Frames(60);
  // Exactly one: zero would mean the change dropped the call, two that Start ran again.
  EXPECT_EQ(keeper->fired, 1) << "a persistent component's delayed call survives the scene change";
}

TEST_F(SceneTest, LoadSceneAsyncWaitsForActivation) {
  E().LoadScene("A");
  E().Frame(0.01);
  auto load = E().LoadSceneAsync("B");
  // The sleep gives the background read real time, as game time alone does not advance it. The
  // limit of 200 rounds keeps a stuck load from hanging the test.
  for (int i = 0; i < 200 && load->Progress() < 0.9f; ++i) {
    E().Frame(0.01);
    usleep(1000);
  }
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  // Extra frames after the load has reached 0.9 show that it waits for permission and not merely
  // for another frame.
  Frames(3);
  EXPECT_FALSE(load->IsDone());
  EXPECT_TRUE(E().Find("/A1")) << "held back until activation is allowed";
  load->allowSceneActivation = true;
  E().Frame(0.01);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.f);
  EXPECT_EQ(E().Find("/A1"), nullptr);
  EXPECT_TRUE(E().Find("/B1"));
}

TEST_F(SceneTest, LockstepLoadActivatesInTheFrameThatAllowsIt) {
  E().LoadScene("A");
  E().Frame(0.01);
  E().SetLockstepLoads(true);
  auto load = E().LoadSceneAsync("B");
  // Permission is given before the first frame, so a single Frame call has to take the load from
  // request to finished switch, with no polling as in the asynchronous test.
  load->allowSceneActivation = true;
  // No waiting for the reader thread: the same frame must finish the switch however slow it is.
  E().Frame(0.01);
  E().SetLockstepLoads(false);
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(E().Find("/B1"));
  EXPECT_EQ(E().Find("/A1"), nullptr);
}

}  // namespace
