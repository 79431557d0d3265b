/*
 * Runs listener lists and turns their JSON configuration into calls. ReadListenerCalls checks the
 * shape of each entry at once, then hands the load context a closure that looks up node, component
 * type and operation later and ends by adding a ListenerCall to the list. Raise invokes those
 * calls first and the run-time listeners after them. The typed events register through AddRuntime,
 * wrapping the caller's function in one that unpacks the raised Arg.
 */
#include "engine/data/Events.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

void ListenerList::RemoveListener(ListenerId id) {
  // AddRuntime counts ids upwards and does not reuse them, so a stale id matches nothing here and
  // cannot remove a later listener.
  std::erase_if(runtime_, [id](const Runtime& r) { return r.id == id; });
}

ListenerList::ListenerId ListenerList::AddRuntime(std::function<void(const Arg&)> fn, const Object* owner) {
  ListenerId id = nextId_++;
  // An empty handle alone could mean "no owner given" or "owner destroyed". The flag keeps the two
  // apart, so that Raise skips only the second.
  runtime_.push_back({id, owner != nullptr, Handle<Object>(owner), std::move(fn)});
  return id;
}

void ListenerList::Raise(const Arg& raised) const {
  // Copies: a call may add or remove listeners, or destroy the object owning this list.
  std::vector<ListenerCall> calls = persistent_;
  std::vector<Runtime> runtime = runtime_;
  for (auto& call : calls) {
    Object* target = call.target.Get();
    // The handle is read just before its own call, so a target destroyed by an earlier call of the
    // same raise is skipped too.
    if (!target || !call.op) continue;
    call.op->Invoke(target, call.passRaised ? raised : call.arg);
  }
  // Since this walks the copy, a listener removed during the raise still runs this time, and one
  // added waits for the next raise.
  for (auto& r : runtime) {
    if (r.hasOwner && !r.owner) continue;
    r.fn(raised);
  }
}

NodeEvent::ListenerId NodeEvent::AddListener(std::function<void(Node*)> fn, const Object* owner) {
  // The std::get must name the type that Invoke raises, otherwise it throws. The handle is read
  // anew for each listener, so `f` must accept null: an earlier call may have destroyed the node.
  return AddRuntime([f = std::move(fn)](const Arg& a) { f(std::get<Handle<Node>>(a).Get()); }, owner);
}

void NodeEvent::Invoke(Node* node) const { Raise(Handle<Node>(node)); }

int TwoNodeEvent::AddListener(std::function<void(Node*, Node*)> fn, const Object* owner) {
  listeners_.push_back({owner != nullptr, Handle<Object>(owner), std::move(fn)});
  // The list's size after the insertion: 1 for the first listener, and 1 again after
  // RemoveAllListeners.
  return static_cast<int>(listeners_.size());
}

void TwoNodeEvent::Invoke(Node* a, Node* b) const {
  // The copy keeps the loop valid when a listener adds or clears listeners.
  auto copy = listeners_;
  for (auto& e : copy)
    if (!e.hasOwner || e.owner) e.fn(a, b);
}

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

// Reads [{"target": PATH, "component": TYPE, "op": NAME, "arg": VALUE}, ...]. The calls are
// resolved once the template's whole tree exists.
void ReadListenerCalls(ListenerList& list, const nlohmann::json& j, LoadContext& ctx, const std::string& field,
                       ArgKind raisedKind) {
  // A wrong shape for the whole field throws, while a bad entry below is reported through `ctx`
  // and the loop goes on, so one load can report several bad calls.
  if (!j.is_array()) throw FieldError("expected a list of calls, got " + JsonTypeName(j));
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& c = j[i];
    std::string where = field + "[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      ctx.Error(where, "a call must be an object");
      continue;
    }
    // An unknown key is reported but does not end the entry, so its other mistakes are still
    // found.
    for (auto& [k, v] : c.items()) {
      if (k != "target" && k != "component" && k != "op" && k != "arg") ctx.Error(where, "unknown key '" + k + "' in call");
    }
    if (!c.contains("target") || !c["target"].is_string() || !c.contains("component") || !c["component"].is_string() ||
        !c.contains("op") || !c["op"].is_string()) {
      ctx.Error(where, "a call needs string keys target, component and op");
      continue;
    }
    std::string target = c["target"], component = c["component"], op = c["op"];
    bool hasArg = c.contains("arg");
    nlohmann::json arg = hasArg ? c["arg"] : nlohmann::json();
    // `list` is captured by reference and the rest by value: the list must stay at its address
    // until the deferred calls have run, while the JSON may go earlier.
    ctx.Defer([&list, target, component, op, hasArg, arg, where, raisedKind](LoadContext& cx) {
      Node* node = cx.ResolvePath(target);
      if (!node) {
        cx.Error(where, "no node at path '" + target + "'");
        return;
      }
      const TypeInfo* type = TypeRegistry::Get().Find(component);
      if (!type) {
        cx.Error(where, "unknown component type '" + component + "'");
        return;
      }
      // Without "arg", an operation taking nothing is preferred, then one taking the raised value.
      const OpInfo* info = type->FindOp(op, hasArg);
      // The second lookup replaces the first result only on an exact match with the raised kind.
      // Otherwise `info` stays and the mismatch is reported below.
      if (!hasArg && info && info->arg != ArgKind::None && info->arg != raisedKind)
        if (const OpInfo* raised = type->FindOp(op, true); raised && raised->arg == raisedKind) info = raised;
      if (!info) {
        cx.Error(where, "component type '" + component + "' has no operation '" + op + "'");
        return;
      }
      Object* targetObject = node;
      if (!type->isNode) {
        targetObject = node->GetComponentByType(type);
        if (!targetObject) {
          cx.Error(where, "node '" + target + "' has no component '" + component + "'");
          return;
        }
      }
      ListenerCall call;
      call.target = Handle<Object>(targetObject);
      call.op = info;
      call.description = target + ":" + component + "." + op;
      if (!hasArg) {
        // In a list raising a bool, an operation without argument is called plainly, one taking a
        // bool gets the raised value, and one taking a float ends here with "takes a float and the
        // call gives none".
        if (info->arg != ArgKind::None && info->arg != raisedKind) {
          cx.Error(where, "operation '" + op + "' takes " + ArgKindName(info->arg) + " and the call gives none");
          return;
        }
        call.passRaised = info->arg != ArgKind::None;
      } else {
        switch (info->arg) {
          case ArgKind::None:
            cx.Error(where, "operation '" + op + "' takes no argument");
            return;
          case ArgKind::Bool:
            if (!arg.is_boolean()) return cx.Error(where, "argument must be a bool");
            call.arg = arg.get<bool>();
            break;
          case ArgKind::Int:
            // Strict by JSON type: 2.0 is refused for an int, whereas a float operation accepts 2
            // as well as 2.0.
            if (!arg.is_number_integer()) return cx.Error(where, "argument must be an int");
            try {
              call.arg = ReadInt(arg);
            } catch (const FieldError& e) {
              return cx.Error(where, e.what());
            }
            break;
          case ArgKind::Float:
            if (!arg.is_number()) return cx.Error(where, "argument must be a number");
            try {
              call.arg = ReadFloat(arg);
            } catch (const FieldError& e) {
              return cx.Error(where, e.what());
            }
            break;
          case ArgKind::String:
            if (!arg.is_string()) return cx.Error(where, "argument must be a string");
            call.arg = arg.get<std::string>();
            break;
          case ArgKind::Object: {
            // An explicit null is a valid argument, stored as an empty handle; a path that
            // resolves to no node is an error.
            if (arg.is_null()) {
              call.arg = Handle<Node>();
              break;
            }
            if (!arg.is_string()) return cx.Error(where, "argument must be a node path");
            Node* argNode = cx.ResolvePath(arg.get<std::string>());
            if (!argNode) return cx.Error(where, "no node at path '" + arg.get<std::string>() + "'");
            call.arg = Handle<Node>(argNode);
            break;
          }
        }
      }
      // Added last, so a call that failed any check above leaves the list untouched.
      list.AddPersistent(std::move(call));
    });
  }
}

}  // namespace eng
