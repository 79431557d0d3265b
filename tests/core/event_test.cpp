/*
 * Checks the event bus by registering small listener components and pushing events at them. Each
 * listener appends its tag and the event's type to one shared log, so a test can compare the calls
 * made, and their order, with a list of strings. Listeners can also run a callback inside a push,
 * which is how a test changes the handler list, destroys a node or throws while the bus is busy.
 * The bus is reached through its single instance, while the engine and the log belong to each
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/EventManager.hpp"
#include "core/UConst.hpp"
#include "engine/scene/Engine.hpp"

using VexoEvent::Event;
using VexoEvent::EventHandler;
using VexoEvent::EventManager;

namespace {

// A listener that records each call into a shared log.
class Listener : public eng::Component {
 public:
  std::string tag;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onCall;
  // The entry is written before the callback runs, so a call that throws or unregisters handlers
  // still shows in the log.
  void OnEvent(eng::Object*, const Event& e) {
    log->push_back(tag + ":" + e.type);
    if (onCall) onCall();
  }
  void Other(eng::Object*, const Event&) { log->push_back(tag + ":other"); }
  // Builds a new handler on each call. Unregistering with it works because the bus compares the
  // target and the method, not the handler object.
  EventHandler Handler() { return EventHandler::Of(this, &Listener::OnEvent); }
};

class EventBusTest : public ::testing::Test {
 protected:
  Listener* Make(const std::string& tag) {
    auto* l = engine_.CreateRoot(tag)->AddComponent<Listener>();
    l->tag = tag;
    l->log = &log_;
    return l;
  }
  eng::Engine engine_;
  EventManager* bus_ = EventManager::Instance();
  std::vector<std::string> log_;
};

// The same handler may be registered twice and is then called twice, each time at its own place in
// the order.
TEST_F(EventBusTest, RegistrationOrderDuplicatesAndUnregister) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  bus_->Register("go", a->Handler());
  bus_->Register("go", b->Handler());
  bus_->Register("go", a->Handler());
  bus_->Register("go", EventHandler::Of(a, &Listener::Other));
  bus_->PushEvent("go");
  EXPECT_EQ(log_, (std::vector<std::string>{"a:go", "b:go", "a:go", "a:other"}));

  log_.clear();
  bus_->UnRegister("go", a->Handler());  // the last equal one: a's second OnEvent
  bus_->UnRegister("go", b->Handler());
  // An event type that was never registered is accepted and changes nothing.
  bus_->UnRegister("never", b->Handler());
  bus_->PushEvent("go");
  EXPECT_EQ(log_, (std::vector<std::string>{"a:go", "a:other"}));
}

TEST_F(EventBusTest, PushWithoutListenersDoesNothing) {
  Listener* a = Make("a");
  bus_->PushEvent("nobody");
  bus_->Register("gone", a->Handler());
  bus_->UnRegister("gone", a->Handler());
  bus_->PushEvent("gone");
  bus_->Register("released", a->Handler());
  bus_->Release();
  bus_->PushEvent("released");
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(bus_->HandlerCount("gone"), 0u);
}

TEST_F(EventBusTest, SenderAndArgumentsReachTheHandler) {
  Listener* sender = Make("s");
  eng::Object* seenSender = nullptr;
  int seenArg = 0;
  std::string seenType;
  // A lambda turned into a plain function pointer cannot capture, so it reaches the test's locals
  // through this static struct, which must be filled before the push.
  static struct {
    eng::Object** sender;
    int* arg;
    std::string* type;
  } sink;
  sink = {&seenSender, &seenArg, &seenType};
  bus_->Register("args", EventHandler(+[](eng::Object* s, const Event& e) {
                   *sink.sender = s;
                   *sink.type = e.type;
                   if (!e.eventArgs.args.empty()) *sink.arg = std::any_cast<int>(e.eventArgs.args[0]);
                 }));
  bus_->PushEvent("args", sender, {42});
  EXPECT_EQ(seenSender, sender);
  EXPECT_EQ(seenArg, 42);
  EXPECT_EQ(seenType, "args");
}

// A push works on the handlers present when it began. The listener a removes itself and b and adds
// c, yet b still runs and c does not; the second push then finds c alone.
TEST_F(EventBusTest, ChangesDuringAPushApplyToTheNextPush) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  a->onCall = [&] {
    bus_->UnRegister(UConst::Event_LanguageChanage, a->Handler());  // itself
    bus_->UnRegister(UConst::Event_LanguageChanage, b->Handler());  // a later one
    bus_->Register(UConst::Event_LanguageChanage, c->Handler());
  };
  bus_->Register(UConst::Event_LanguageChanage, a->Handler());
  bus_->Register(UConst::Event_LanguageChanage, b->Handler());
  bus_->PushEvent(UConst::Event_LanguageChanage);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:language_change", "b:language_change"}));
  log_.clear();
  bus_->PushEvent(UConst::Event_LanguageChanage);
  EXPECT_EQ(log_, (std::vector<std::string>{"c:language_change"}));
}

TEST_F(EventBusTest, DestroyedTargetsAreSkippedAndAFailureStopsThePush) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  a->onCall = [&] { engine_.DestroyImmediate(b->node()); };  // b dies mid-push
  for (Listener* l : {a, b, c}) bus_->Register("go", l->Handler());
  bus_->PushEvent("go");
  EXPECT_EQ(log_, (std::vector<std::string>{"a:go", "c:go"}));

  log_.clear();
  a->onCall = [] { throw std::runtime_error("boom"); };
  // The exception does not leave PushEvent. Of the three entries a, b and c, the one for the
  // destroyed b is gone afterwards, which leaves two.
  bus_->PushEvent("go");
  EXPECT_EQ(log_, (std::vector<std::string>{"a:go"}));  // c not called
  EXPECT_EQ(bus_->HandlerCount("go"), 2u);              // b's dead entry dropped
}

}  // namespace
