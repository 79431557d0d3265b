// Listener lists raised from data and code, and strict template loading.
#include <nlohmann/json.hpp>

#include "engine/data/Events.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "support/core_fixture.hpp"

using coretest::Journal;
using eng::Node;
using nlohmann::json;

namespace {

// Raises events on a switch and checks which door methods ran, then feeds templates to the loader
// and checks the tree or the error line it gives. SetUp registers the component types, and Spawn
// builds a switch with two doors from JSON and hands the tree to the engine. Doors report through
// the shared Journal as "node.operation", so expected lists show both who ran and in what order.
// The JSON helpers after the wiring tests build small template files around one node, Kid, for the
// loading checks.
class TDoor : public eng::Component {
 public:
  float delay = 0;
  int knocks = 1;
  eng::Handle<Node> target;
  void Open() { Note("Open"); }
  void SetOpen(bool on) { Note(on ? "SetOpen(true)" : "SetOpen(false)"); }
  void SetCount(int n) { Note("SetCount(" + std::to_string(n) + ")"); }
  void Reset() { Note("Reset()"); }
  // Writes the same "Reset(" prefix as Reset, because SetUp registers both methods under the
  // operation name "Reset"; only the text in the brackets tells which one ran.
  void ResetTo(int n) { Note("Reset(" + std::to_string(n) + ")"); }

 private:
  // The node name keeps the doors apart: Open on node A's door is journalled as "A.Open".
  void Note(const std::string& what) { Journal().push_back(node()->Name() + "." + what); }
};

// A latch is useless without its bolt, so templates must name one; TBolted inherits the rule.
class TLatch : public eng::Component {
 public:
  eng::Handle<Node> bolt;
  // SetUp lists no field for TLatch, so this is where bolt gets its name and its Required mark.
  static void Bind(eng::TypeBuilder<TLatch>& b) { b.Field("bolt", &TLatch::bolt, eng::Required); }
};
// Adds nothing of its own, so a load error about the inherited field can be checked to name the
// concrete type: 'TBolted.bolt', not 'TLatch.bolt'.
class TBolted : public TLatch {};

class TSwitch : public eng::Component {
 public:
  eng::VoidEvent m_voidEvent;
  eng::BoolEvent m_boolEvent;
};

class BindingTest : public coretest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& r = eng::TypeRegistry::Get();
    // "Reset" is registered twice, once with an int and once without; whether a call carries an
    // argument decides between them. The ranges given here are the ones the loading tests probe
    // from both sides.
    r.Register<TDoor>("TDoor")
        .Field("delay", &TDoor::delay, eng::Range{0, 60}, "s")
        .Field("knocks", &TDoor::knocks, eng::Range{0, 3})
        .Field("target", &TDoor::target)
        .Op("Open", &TDoor::Open)
        .Op("SetOpen", &TDoor::SetOpen)
        .Op("SetCount", &TDoor::SetCount)
        .Op("Reset", &TDoor::ResetTo)
        .Op("Reset", &TDoor::Reset);
    r.Register<TLatch>("TLatch");
    // The second argument names the base type, which is how TBolted comes by the bolt field and
    // its rule.
    r.Register<TBolted>("TBolted", "TLatch");
    r.Register<TSwitch>("TSwitch").Field("m_voidEvent", &TSwitch::m_voidEvent).Field("m_boolEvent", &TSwitch::m_boolEvent);
  }
  // Builds one entry of an event's call list. Call("A", "SetCount", 7) gives target "A", component
  // "TDoor", op "SetCount" and arg 7.
  static json Call(const char* target, const char* op, json arg = nullptr, const char* component = "TDoor") {
    json c = {{"target", target}, {"component", component}, {"op", op}};
    // A null arg means the key is left out altogether. False is not null, so a fixed false still
    // reaches the file.
    if (!arg.is_null()) c["arg"] = arg;
    return c;
  }
  // Root "Root" with a TSwitch wired by `wiring`, and doors A and B.
  TSwitch* Spawn(const json& wiring) {
    json root = {{"name", "Root"},
                 {"components", {json{{"type", "TSwitch"}}}},
                 {"children", {{{"name", "A"}, {"components", {{{"type", "TDoor"}}}}},
                               {{"name", "B"}, {"components", {{{"type", "TDoor"}}}}}}}};
    // Merges the wiring's keys into the switch's own object, so an event name such as
    // "m_voidEvent" ends up beside "type". The wiring must therefore be a JSON object.
    root["components"][0].update(wiring);
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson({{"version", 1}, {"root", root}}, "test.json", &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A failed build gives null, which is why callers assert on the result before raising
    // anything.
    if (!tree) return nullptr;
    // Ownership of the tree moves to the engine here; root_ and the returned switch are only
    // borrowed pointers.
    root_ = E().AddRoot(std::move(tree));
    return root_->GetComponent<TSwitch>();
  }
  // Set by Spawn alone; it stays null in tests that call BuildFromJson themselves.
  Node* root_ = nullptr;
};

TEST(AssetPaths, OnlyRelativePathsWithoutAParentStepStayInside) {
  // What counts is a whole ".." step or a leading slash. "..a/b.." passes because its steps are
  // "..a" and "b..", while "a/../b" is refused even though it would end up inside.
  const std::pair<const char*, bool> cases[] = {
      {"UI/Art/Sheep", true}, {"", true},         {"a//b", true},      {"./a", true},     {"a/", true},
      {"..a/b..", true},      {"a/.../b", true},  {"/etc/passwd", false}, {"//host/x", false}, {"..", false},
      {"../data/x", false},   {"a/../b", false},  {"a/..", false},     {"a//../b", false},
  };
  for (const auto& [path, inside] : cases) EXPECT_EQ(eng::AssetPathStaysInside(path), inside) << path;
}

TEST_F(BindingTest, DataCallsRunInOrderThenRuntimeListenersInOrderAdded) {
  // B is listed before A, the reverse of their order in the tree, so the expected journal can only
  // come from the order of the list.
  TSwitch* s = Spawn({{"m_voidEvent", {Call("B", "Open"), Call("A", "Open"), Call("A", "SetCount", 7)}}});
  ASSERT_TRUE(s);
  s->m_voidEvent.AddListener([] { Journal().push_back("code1"); });
  s->m_voidEvent.AddListener([] { Journal().push_back("code2"); });
  s->m_voidEvent.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Open", "A.Open", "A.SetCount(7)", "code1", "code2"}));
}

TEST_F(BindingTest, CallsToDestroyedTargetsAndOwnersAreSkipped) {
  TSwitch* s = Spawn({{"m_voidEvent", {Call("A", "Open"), Call("B", "Open")}}});
  ASSERT_TRUE(s);
  Node* owner = E().CreateRoot("Listener");
  // The second argument ties the listener to a node; once that node is destroyed the listener no
  // longer runs, while the one added without an owner does.
  s->m_voidEvent.AddListener([] { Journal().push_back("owned"); }, owner);
  s->m_voidEvent.AddListener([] { Journal().push_back("free"); });
  root_->Find("A")->Destroy();
  owner->Destroy();
  // Runs one frame between the Destroy calls and the event, then the journal is emptied so that it
  // holds only what Invoke causes.
  E().Frame(0.01);
  Journal().clear();
  s->m_voidEvent.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Open", "free"}));
}

TEST_F(BindingTest, BoolEventPassesRaisedValueUnlessArgIsFixed) {
  // A's call has no arg and receives the raised false; B's fixed true wins over the same raised
  // value.
  TSwitch* s = Spawn({{"m_boolEvent", {Call("A", "SetOpen"), Call("B", "SetOpen", true)}}});
  ASSERT_TRUE(s);
  s->m_boolEvent.Invoke(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.SetOpen(false)", "B.SetOpen(true)"}));
}

TEST_F(BindingTest, SameNamedOperationsAreChosenByWhetherTheCallGivesAnArgument) {
  TSwitch* s = Spawn({{"m_voidEvent", {Call("A", "Reset"), Call("B", "Reset", 3)}}});
  ASSERT_TRUE(s);
  s->m_voidEvent.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Reset()", "B.Reset(3)"}));
}

TEST_F(BindingTest, NodeOperationsTakeTheirArgument) {
  // The component name "Node" addresses the node itself instead of a component on it. Destroy is
  // given a null arg, so its entry has no "arg" key.
  TSwitch* s = Spawn({{"m_voidEvent", {Call("A", "SetActive", false, "Node"), Call("B", "Destroy", nullptr, "Node")}}});
  ASSERT_TRUE(s);
  // Taken before the event, while B still exists; the handle then tests false once B is gone.
  eng::Handle<Node> b(root_->Find("B"));
  s->m_voidEvent.Invoke();
  E().Frame(0.01);
  EXPECT_FALSE(root_->Find("A")->ActiveSelf());
  EXPECT_FALSE(b);
}

TEST_F(BindingTest, RemoveAllListenersKeepsDataCalls) {
  TSwitch* s = Spawn({{"m_voidEvent", {Call("A", "Open")}}});
  ASSERT_TRUE(s);
  auto id = s->m_voidEvent.AddListener([] { Journal().push_back("removed one"); });
  s->m_voidEvent.AddListener([] { Journal().push_back("code"); });
  s->m_voidEvent.RemoveListener(id);
  s->m_voidEvent.Invoke();
  s->m_voidEvent.RemoveAllListeners();
  s->m_voidEvent.Invoke();
  // The first raise gives "A.Open" and "code", the second only "A.Open"; the listener removed by
  // its id never shows up.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Open", "code", "A.Open"}));
}

// Loading refuses a call whose argument does not fit, but calls built in code reach the
// operation as they are: a wrong kind is one log line, the call is skipped, the rest run.
TEST_F(BindingTest, AWrongArgumentKindFromCodeIsLoggedAndSkippedNotThrown) {
  TSwitch* s = Spawn({{"m_voidEvent", {Call("B", "Open")}}});
  ASSERT_TRUE(s);
  const eng::TypeInfo* door = eng::TypeRegistry::Get().Find("TDoor");
  ASSERT_TRUE(door);
  eng::Handle<eng::Object> a(root_->Find("A")->GetComponent<TDoor>());
  struct Case {
    const char* op;
    // In the last case this true would suit SetOpen, but passRaised makes the call use the event's
    // empty value instead, hence "called with no argument".
    eng::Arg arg;
    bool passRaised;  // takes the void event's empty value
    const char* line;
  };
  const Case cases[] = {
      {"SetOpen", 7, false, "operation 'SetOpen' takes a bool, called with an int"},
      {"SetCount", std::string("7"), false, "operation 'SetCount' takes an int, called with a string"},
      {"SetCount", eng::Handle<Node>(root_), false,
       "operation 'SetCount' takes an int, called with an object"},
      {"SetOpen", true, true, "operation 'SetOpen' takes a bool, called with no argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Calls pile up on the same event: by the fourth case Invoke goes through B's good call and
    // four bad ones, and the journal must still hold just "B.Open".
    s->m_voidEvent.AddPersistent({a, door->FindOp(c.op, true), c.arg, c.passRaised, c.op});
    Journal().clear();
    eng::Log::ClearRecent();
    EXPECT_NO_THROW(s->m_voidEvent.Invoke());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Open"}));
    EXPECT_TRUE(eng::Log::Contains(c.line));
    // Invokes the operation directly with the argument the event would have passed, to check that
    // the refusal is also reported in its return value.
    EXPECT_FALSE(door->FindOp(c.op, true)->Invoke(a.Get(), c.passRaised ? eng::Arg{} : c.arg));
  }
}

TEST_F(BindingTest, ReferencesResolveInsideTheTemplateAndFromTheScene) {
  // Must exist before the build, since "/Main/Player" is looked up in the scene while the template
  // loads. "Lock/Pin", without the leading slash, is found inside the new tree, which is never
  // added to the scene.
  Node* player = E().CreateRoot("Main")->CreateChild("Player");
  std::vector<std::string> errors;
  auto tree = eng::Templates::BuildFromJson(
      {{"version", 1},
       {"root",
        {{"name", "Root"},
         {"components", {{{"type", "TDoor"}, {"target", "Lock/Pin"}}}},
         {"children",
          {{{"name", "Lock"},
            {"children", {{{"name", "Pin"}, {"components", {{{"type", "TDoor"}, {"target", "/Main/Player"}}}}}}}}}}}}},
      "test.json", &errors);
  ASSERT_TRUE(tree) << errors.front();
  Node* pin = tree->Find("Lock/Pin");
  EXPECT_EQ(tree->GetComponent<TDoor>()->target.Get(), pin);
  EXPECT_EQ(pin->GetComponent<TDoor>()->target.Get(), player);
}

TEST_F(BindingTest, RequiredReferenceThatIsSetLoads) {
  std::vector<std::string> errors;
  auto tree = eng::Templates::BuildFromJson(
      {{"version", 1},
       {"root",
        {{"name", "Root"},
         {"components", {{{"type", "TBolted"}, {"bolt", "Bolt"}}}},
         {"children", {{{"name", "Bolt"}}}}}}},
      "test.json", &errors);
  ASSERT_TRUE(tree) << errors.front();
  EXPECT_EQ(tree->GetComponent<TBolted>()->bolt.Get(), tree->Find("Bolt"));
}

struct LoadErrorCase {
  const char* name;
  json file;
  // Starts at the node path: the test itself puts "test.json: " in front and ": " behind before
  // comparing.
  std::string where;  // "test.json: <node path>: field '<field>'"
  // Only a fragment, looked for anywhere in the error line.
  std::string message;
};

json Door(json extra = json::object()) {
  json c = {{"type", "TDoor"}};
  c.update(extra);
  return c;
}
// Puts the components on Kid, a child of Root, so errors carry the path /Root/Kid. The extra keys
// go on the Kid node itself, not on a component, which is how a misspelt node key gets in.
json OneNode(json components, json extraKeys = json::object()) {
  json root = {{"name", "Root"}, {"children", {{{"name", "Kid"}, {"components", components}}}}};
  root["children"][0].update(extraKeys);
  return {{"version", 1}, {"root", root}};
}
// The switch sits on Kid beside the door, yet target "Kid" finds that door: call targets count
// from the template's root. An empty target is thus Root, which has no TDoor.
json Wired(json call) {
  return OneNode({Door(), {{"type", "TSwitch"}, {"m_voidEvent", {call}}}});
}

TEST_F(BindingTest, RangedFieldsTakeTheirLimitsAndShowThem) {
  std::vector<std::string> errors;
  // Both limits are inclusive: delay takes its maximum of 60 and knocks its minimum of 0.
  auto tree = eng::Templates::BuildFromJson(OneNode({Door({{"delay", 60}, {"knocks", 0}})}), "test.json", &errors);
  ASSERT_TRUE(tree) << errors.front();
  const TDoor* door = tree->Find("Kid")->GetComponent<TDoor>();
  EXPECT_EQ(door->delay, 60.f);
  EXPECT_EQ(door->knocks, 0);
  const eng::FieldInfo* delay = eng::TypeRegistry::Get().Find("TDoor")->FindField("delay");
  ASSERT_TRUE(delay && delay->range);
  EXPECT_EQ(delay->range->min, 0);
  EXPECT_EQ(delay->range->max, 60);
  EXPECT_EQ(delay->unit, "s");
}

TEST_F(BindingTest, StrictLoadingNamesFileNodeAndField) {
  // Each file holds a single mistake. The two range cases also show the unit: delay has one and
  // reads "-0.5 s is below 0 s", knocks has none and reads "4 is above 3".
  const LoadErrorCase cases[] = {
      {"unknown component type", OneNode({{{"type", "TDor"}}}), "/Root/Kid: field 'components[0]'",
       "unknown component type 'TDor'"},
      {"unknown field", OneNode({Door({{"dealy", 1}})}), "/Root/Kid: field 'TDoor.dealy'", "unknown field"},
      {"wrong value type", OneNode({Door({{"delay", "soon"}})}), "/Root/Kid: field 'TDoor.delay'",
       "expected a number, got a string"},
      {"unresolved node path", OneNode({Door({{"target", "Nowhere"}})}), "/Root/Kid: field 'TDoor.target'",
       "no node at path 'Nowhere'"},
      {"unknown op", Wired({{"target", "Kid"}, {"component", "TDoor"}, {"op", "Slam"}}),
       "/Root/Kid: field 'TSwitch.m_voidEvent[0]'", "has no operation 'Slam'"},
      {"missing component", Wired({{"target", ""}, {"component", "TDoor"}, {"op", "Open"}}),
       "/Root/Kid: field 'TSwitch.m_voidEvent[0]'", "has no component 'TDoor'"},
      {"bad arg type", Wired({{"target", "Kid"}, {"component", "TDoor"}, {"op", "SetCount"}, {"arg", "seven"}}),
       "/Root/Kid: field 'TSwitch.m_voidEvent[0]'", "argument must be an int"},
      {"missing arg", Wired({{"target", "Kid"}, {"component", "TDoor"}, {"op", "SetOpen"}}),
       "/Root/Kid: field 'TSwitch.m_voidEvent[0]'", "takes a bool and the call gives none"},
      {"unknown node key", OneNode(json::array(), {{"postion", {1, 2}}}), "/Root/Kid: field 'postion'",
       "unknown node key 'postion'"},
      {"required reference left out", OneNode({{{"type", "TLatch"}}}), "/Root/Kid: field 'TLatch.bolt'",
       "a required reference is not set"},
      {"required reference set to null", OneNode({{{"type", "TLatch"}, {"bolt", nullptr}}}),
       "/Root/Kid: field 'TLatch.bolt'", "a required reference is not set"},
      {"required reference of a base type left out", OneNode({{{"type", "TBolted"}}}),
       "/Root/Kid: field 'TBolted.bolt'", "a required reference is not set"},
      {"number below its range", OneNode({Door({{"delay", -0.5}})}), "/Root/Kid: field 'TDoor.delay'",
       "-0.5 s is below 0 s"},
      {"number above its range", OneNode({Door({{"knocks", 4}})}), "/Root/Kid: field 'TDoor.knocks'",
       "4 is above 3"},
      {"missing version", {{"root", {{"name", "Root"}}}}, "/: field 'version'", "missing template version"},
      {"unsupported version", {{"version", 2}, {"root", {{"name", "Root"}}}}, "/: field 'version'",
       "unsupported template version 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson(c.file, "test.json", &errors);
    EXPECT_EQ(tree, nullptr);
    // Exactly one line per mistake, so a follow-on error caused by the first would fail the test
    // too.
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // check.
    EXPECT_EQ(errors[0].rfind("test.json: " + c.where + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

}  // namespace
