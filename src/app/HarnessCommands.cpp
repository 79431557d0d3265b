// The harness's own commands. Other subsystems add theirs from their own files through
// AddCommand; AddAllCommands lists them all in one place.
#include <chrono>
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "app/GameCommands.hpp"
#include "app/ScreenCommands.hpp"
#include "app/Harness.hpp"
#include "app/HarnessInputCommands.hpp"
#include "app/HarnessUiCommands.hpp"
#include "core/UConst.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/services/Web.hpp"
#include "ui/BasePanelUI.hpp"

namespace app {

namespace {

using Args = std::vector<std::string>;

// An absolute difference, not a relative one: 1.0005 matches 1, while 1.002 does not.
constexpr float kFieldTolerance = 1e-3f;

// Registers a command whose argument count is checked before it runs. `maxArgs` < 0: the last
// argument takes the rest of the line, so "expect log two words" needs no quotes.
void Add(Harness& h, const std::string& name, const std::string& usage, int minArgs, int maxArgs,
         HarnessCommand fn) {
  // Captures by value, because the wrapper sits in the harness's table long after the parameters
  // of this call are gone.
  h.AddCommand(name, usage, [=](Harness& hh, const Args& args, std::string& error) {
    const int n = static_cast<int>(args.size());
    if (n < minArgs || (maxArgs >= 0 && n > maxArgs)) {
      error = "expected '" + usage + "', got " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
      return false;
    }
    // Joins the surplus words into the last required argument. "pref-set name string two words"
    // has minArgs 3 and four arguments, so the function gets "name", "string" and "two words".
    // Words are joined with one blank, so text with wider gaps needs quotes. An open-ended command
    // must have minArgs of at least 1, or the index minArgs - 1 would fall before the first
    // argument.
    if (maxArgs < 0 && n > minArgs) {
      Args joined(args.begin(), args.begin() + minArgs - 1);
      std::string rest = args[static_cast<size_t>(minArgs) - 1];
      for (int i = minArgs; i < n; ++i) rest += " " + args[static_cast<size_t>(i)];
      joined.push_back(rest);
      return fn(hh, joined, error);
    }
    return fn(hh, args, error);
  });
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// Accepts a path with or without its leading slash, so "Canvas/Menu" and "/Canvas/Menu" look up
// the same node. On null the message is already in `error`, and callers just return false.
eng::Node* FindNode(Harness& h, const std::string& path, std::string& error) {
  std::string absolute = path.starts_with('/') ? path : "/" + path;
  eng::Node* node = h.Engine().Find(absolute);
  if (!node) error = "expected node " + absolute + ", got none";
  return node;
}

// The component of `node` registered as `typeName` (or deriving from it).
eng::Component* FindComponent(eng::Node* node, const std::string& typeName, std::string& error) {
  eng::Component* c = node->GetComponentByType(typeName);
  if (!c) error = "expected component " + typeName + " on " + node->Path() + ", got none";
  return c;
}

// Takes exactly "true" or "false"; "1", "yes" or "True" are refused and leave `out` as it was.
bool ParseBool(const std::string& s, bool& out) {
  if (s == "true" || s == "false") {
    out = s == "true";
    return true;
  }
  return false;
}

// Field values shown by the registry are blank- or comma-separated words; numbers compare
// with a small tolerance so float rounding does not fail a check.
bool ValuesMatch(const std::string& got, const std::string& want) {
  auto words = [](const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
      if (c == ' ' || c == ',') {
        if (!cur.empty()) out.push_back(std::move(cur));
        // The string may just have been moved from, which leaves its content unspecified; clearing
        // it makes it ready for the next word.
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
  };
  auto g = words(got);
  auto w = words(want);
  if (g.size() != w.size()) return false;
  for (size_t i = 0; i < g.size(); ++i) {
    // Equal text passes at once, which is how names and true or false match. Words that differ
    // must both parse as numbers and lie within the tolerance.
    if (g[i] == w[i]) continue;
    float a = 0, b = 0;
    if (!ParseFloat(g[i], a) || !ParseFloat(w[i], b) || std::fabs(a - b) > kFieldTolerance) return false;
  }
  return true;
}

// Turns the script's text into the argument kind that the operation declares. A `break` leads to
// the shared message at the end, which names the wanted kind and quotes the text.
bool ParseOpArg(Harness& h, eng::ArgKind kind, const std::string& text, eng::Arg& out, std::string& error) {
  switch (kind) {
    case eng::ArgKind::None:
      out = std::monostate{};
      return true;
    case eng::ArgKind::Bool: {
      bool v = false;
      if (!ParseBool(text, v)) break;
      out = v;
      return true;
    }
    case eng::ArgKind::Int: {
      int v = 0;
      if (!ParseInt(text, v)) break;
      out = v;
      return true;
    }
    case eng::ArgKind::Float: {
      float v = 0;
      if (!ParseFloat(text, v)) break;
      out = v;
      return true;
    }
    case eng::ArgKind::String:
      out = text;
      return true;
    case eng::ArgKind::Object: {
      // Returns directly on failure, since FindNode has already written a message that names the
      // missing path.
      eng::Node* node = FindNode(h, text, error);
      if (!node) return false;
      out = eng::Handle<eng::Node>(node);
      return true;
    }
  }
  error = std::string("expected ") + eng::ArgKindName(kind) + " argument, got " + Quote(text);
  return false;
}

// Resolves node, then target, then operation, then argument, and invokes only when all four hold.
// Each failed step leaves its own message, so the script line tells which part of the call was
// wrong.
bool Call(Harness& h, const Args& a, std::string& error) {
  eng::Node* node = FindNode(h, a[0], error);
  if (!node) return false;
  const eng::TypeInfo* type = nullptr;
  eng::Object* target = nullptr;
  // "Node" is a reserved word here that selects the node's own operations; other names are looked
  // up as components on that node.
  if (a[1] == "Node") {
    type = eng::TypeRegistry::Get().NodeType();
    target = node;
  } else {
    eng::Component* c = FindComponent(node, a[1], error);
    if (!c) return false;
    type = c->Type();
    target = c;
  }
  // A fourth word means that the script passes an argument, and the lookup is told so.
  const eng::OpInfo* op = type ? type->FindOp(a[2], a.size() > 3) : nullptr;
  if (!op) {
    error = "expected operation " + a[2] + " on " + a[1] + ", got none";
    return false;
  }
  const bool hasArg = a.size() > 3;
  // The operation found must agree with the script on whether there is an argument. Past this
  // check, the empty string below goes only with kind None, which ignores it.
  if (hasArg != (op->arg != eng::ArgKind::None)) {
    error = "expected " + std::string(op->arg == eng::ArgKind::None ? "no" : eng::ArgKindName(op->arg)) +
            " argument for " + a[2] + ", got " + (hasArg ? Quote(a[3]) : "none");
    return false;
  }
  eng::Arg arg;
  if (!ParseOpArg(h, op->arg, hasArg ? a[3] : std::string(), arg, error)) return false;
  // Nothing is read back from the invocation, so "call" passes once the operation has been run;
  // its effect has to be checked by a later expect line.
  op->Invoke(target, arg);
  return true;
}

bool ExpectPref(Harness&, const Args& a, std::string& error) {
  const std::string& key = a[0];
  const std::string& want = a[1];
  if (!eng::Prefs::HasKey(key)) {
    error = "expected pref " + key + " = " + want + ", got none";
    return false;
  }
  // An int reads back the same with any default; a string key falls back to the default.
  const int low = eng::Prefs::GetInt(key, INT_MIN);
  const bool isInt = low == eng::Prefs::GetInt(key, INT_MAX);
  const std::string got = isInt ? std::to_string(low) : eng::Prefs::GetString(key);
  // An exact text comparison, unlike ExpectField: a stored 5 does not match a wanted "05" or
  // "5.0".
  if (got == want) return true;
  error = "expected pref " + key + " = " + want + ", got " + (isInt ? got : Quote(got));
  return false;
}

bool ExpectField(Harness& h, const Args& a, std::string& error) {
  eng::Node* node = FindNode(h, a[0], error);
  if (!node) return false;
  eng::Component* c = FindComponent(node, a[1], error);
  if (!c) return false;
  const eng::FieldInfo* field = c->Type() ? c->Type()->FindField(a[2]) : nullptr;
  if (!field) {
    error = "expected field " + a[2] + " on " + a[1] + ", got none";
    return false;
  }
  // The field is compared as the text that its registry entry shows, so the wanted value is
  // written in that same form.
  const std::string got = field->show(c);
  if (ValuesMatch(got, a[3])) return true;
  error = "expected " + a[1] + "." + a[2] + " = " + a[3] + ", got " + got;
  return false;
}

}  // namespace

// The handlers index their arguments without checking the size because Add has already enforced
// the minimum. Optional arguments are the exception: "boot" tests for an empty list and Call looks
// at the size.
void AddCoreCommands(Harness& h) {
  Add(h, "screen", "screen W H", 2, 2, [](Harness&, const Args& a, std::string& error) {
    int w = 0, hgt = 0;
    if (!ParseInt(a[0], w) || !ParseInt(a[1], hgt) || w <= 0 || hgt <= 0) {
      error = "expected a positive width and height, got " + a[0] + " " + a[1];
      return false;
    }
    eng::Platform::SetScreenSize(w, hgt);
    // Each system that has no current instance is skipped, so the command also works in a run
    // without input, UI or rendering.
    if (auto* input = eng::InputSystem::Current()) input->SetScreenSize({static_cast<float>(w), static_cast<float>(hgt)});
    // The UI learns the size from the next drawn frame; headless, that may come long after the
    // screens have laid themselves out (a background fitted at start).
    if (auto* ui = eng::UiSystem::Current()) ui->SetScreenSize({static_cast<float>(w), static_cast<float>(hgt)});
    // The renderer's answer is the one that can fail the line; without a current renderer the size
    // counts as set.
    if (auto* render = eng::RenderSystem::Current(); render && !render->SetLogicalSize(w, hgt)) {
      error = "expected a screen of " + a[0] + "x" + a[1] + ", got none";
      return false;
    }
    return true;
  });
  Add(h, "lang", "lang NAME", 1, 1, [](Harness&, const Args& a, std::string&) {
    eng::Platform::SetSystemLanguageOverride(a[0]);
    return true;
  });
  Add(h, "prefs-clear", "prefs-clear", 0, 0, [](Harness&, const Args&, std::string&) {
    eng::Prefs::DeleteAll();
    return true;
  });
  Add(h, "pref-set", "pref-set KEY int|string VALUE", 3, -1, [](Harness&, const Args& a, std::string& error) {
    if (a[1] == "int") {
      int v = 0;
      if (!ParseInt(a[2], v)) {
        error = "expected an int value, got " + Quote(a[2]);
        return false;
      }
      eng::Prefs::SetInt(a[0], v);
    } else if (a[1] == "string") {
      eng::Prefs::SetString(a[0], a[2]);
    } else {
      error = "expected int or string, got " + Quote(a[1]);
      return false;
    }
    return true;
  });
  // A script plays an installed game whose player has accepted the consent dialog, unless it
  // asks to boot with the consent preference as stored (a first start after prefs-clear).
  static bool consentFromPrefs = false;
  Add(h, "consent-from-prefs", "consent-from-prefs  (boot shows the consent dialog unless the prefs hold it)", 0, 0,
      [](Harness&, const Args&, std::string&) {
        // The flag is static, so this function and "boot" share it without a capture, and it
        // outlives a single harness. It must be set before "boot", which reads it.
        consentFromPrefs = true;
        return true;
      });
  Add(h, "boot", "boot [SCENE]  (the main scene unless another is named)", 0, 1,
      [](Harness& hh, const Args& a, std::string& error) {
    if (hh.Booted()) {
      error = "expected one boot per script, got a second";
      return false;
    }
    // A missing, zero or negative preference becomes 1, and a positive one is left alone. This
    // comes before the scene is loaded, so its first frames already find the value.
    if (!consentFromPrefs && eng::Prefs::GetInt(UConst::Key_Show_Privacy, 0) <= 0)
      eng::Prefs::SetInt(UConst::Key_Show_Privacy, 1);
    const std::string scene = a.empty() ? std::string("Main") : a[0];
    // A scene that cannot load leaves nothing to test: every later line would pass or fail
    // for the wrong reason.
    std::string why;
    // The file is read here just to learn whether it can be, as Boot returns nothing that would
    // tell.
    if (!eng::Templates::ReadFile("scenes/" + scene, &why)) {
      error = "boot: scene " + Quote(scene) + " cannot load: " + why;
      return false;
    }
    hh.Boot(scene);
    return true;
  });
  Add(h, "wait", "wait SECONDS", 1, 1, [](Harness& hh, const Args& a, std::string& error) {
    // An hour of game time is far past any script's need, and keeps the frame count in range.
    constexpr float kMaxWait = 3600.f;
    float s = 0;
    // NaN and infinity never reach the range test, since ParseFloat refuses them. The longest
    // wait, 3600 s, comes to 108000 frames.
    if (!ParseFloat(a[0], s) || s < 0 || s > kMaxWait) {
      error = "expected seconds from 0 to 3600, got " + Quote(a[0]);
      return false;
    }
    hh.RunSeconds(s);
    return true;
  });
  // Replies from outside (a local server) arrive in wall-clock time, not in frames.
  Add(h, "wait-real", "wait-real SECONDS  (frames at 30 a second of wall-clock time; at most 60)", 1, 1,
      [](Harness& hh, const Args& a, std::string& error) {
        float s = 0;
        if (!ParseFloat(a[0], s) || s < 0 || s > 60.f) {
          error = "expected seconds from 0 to 60, got " + Quote(a[0]);
          return false;
        }
        using Clock = std::chrono::steady_clock;
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(hh.FrameTime()));
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
        // `next` moves by one fixed frame and is not taken from the clock again, so a slow frame
        // is made up by shorter sleeps after it; sleep_until returns at once for a time already
        // past. The frame count therefore follows the schedule, about 60 for "wait-real 2", and
        // frames that are slow throughout make the command last longer than asked.
        for (auto next = Clock::now(); next < end; next += frame) {
          hh.RunFrames(1);
          std::this_thread::sleep_until(next + frame);
        }
        return true;
      });
  Add(h, "network", "network on|off|system  (what the reachability check reports)", 1, 1,
      [](Harness&, const Args& a, std::string& error) {
        // The override stays in force for later lines until another "network" line changes it;
        // "system" passes no value at all in place of a forced one.
        if (a[0] == "on") eng::Web::SetReachabilityOverride(eng::NetReachability::ReachableViaLocalAreaNetwork);
        else if (a[0] == "off") eng::Web::SetReachabilityOverride(eng::NetReachability::NotReachable);
        else if (a[0] == "system") eng::Web::SetReachabilityOverride(std::nullopt);
        else {
          error = "expected on, off or system, got " + Quote(a[0]);
          return false;
        }
        return true;
      });
  Add(h, "frames", "frames N", 1, 1, [](Harness& hh, const Args& a, std::string& error) {
    int n = 0;
    // Zero is accepted and runs nothing.
    if (!ParseInt(a[0], n) || n < 0) {
      error = "expected a frame count >= 0, got " + Quote(a[0]);
      return false;
    }
    hh.RunFrames(n);
    return true;
  });
  // The upper limit of four means that surplus words are not joined, so an argument containing
  // blanks must be quoted.
  Add(h, "call", "call NODEPATH COMPONENT OPERATION [ARG]", 3, 4, Call);
  Add(h, "expect pref", "expect pref KEY VALUE", 2, -1, ExpectPref);
  // "expect field /Box Body pos 1 2 3" arrives as four arguments, the last being "1 2 3", which
  // ValuesMatch splits again.
  Add(h, "expect field", "expect field NODEPATH COMPONENT FIELD VALUE", 4, -1, ExpectField);
  Add(h, "expect active", "expect active NODEPATH true|false", 2, 2,
      [](Harness& hh, const Args& a, std::string& error) {
        bool want = false;
        if (!ParseBool(a[1], want)) {
          error = "expected true or false, got " + Quote(a[1]);
          return false;
        }
        eng::Node* node = FindNode(hh, a[0], error);
        if (!node) return false;
        // A hidden panel's window shrinks away before its root goes off; a player looks for it
        // gone once the close has run, so "false" waits for that (bounded like a press's wait).
        if (!want) {
          // The frames run below may destroy the node, so it is watched through a handle, and the
          // loop tests that handle before each use. The raw pointer is used again only after the
          // handle has proved still valid. Reaching the 3 seconds, about 90 frames, is no failure
          // in itself: the check after the wait decides. A wanted "true" is judged at once, with
          // no frames run.
          eng::Handle<eng::Node> held(node);
          for (double waited = 0; held && BasePanelUI::ClosingOver(held.Get()) && waited < 3.0;
               waited += hh.FrameTime())
            hh.RunFrames(1);
          if (!held) {
            error = "node " + Quote(a[0]) + " was destroyed";
            return false;
          }
        }
        // Active in the scene: the node and all its parents.
        const bool got = node->ActiveInHierarchy();
        if (got == want) return true;
        error = "expected " + node->Path() + " active " + a[1] + ", got " + (got ? "true" : "false");
        return false;
      });
  Add(h, "expect gone", "expect gone NODEPATH  (no such node: never made, or destroyed)", 1, 1,
      [](Harness& hh, const Args& a, std::string& error) {
        std::string absolute = a[0].starts_with('/') ? a[0] : "/" + a[0];
        // Calls Find directly, because FindNode would treat the missing node, which is the success
        // here, as an error.
        if (!hh.Engine().Find(absolute)) return true;
        error = "expected no node " + absolute + ", got one";
        return false;
      });
  Add(h, "expect enabled", "expect enabled NODEPATH COMPONENT true|false", 3, 3,
      [](Harness& hh, const Args& a, std::string& error) {
        bool want = false;
        if (!ParseBool(a[2], want)) {
          error = "expected true or false, got " + Quote(a[2]);
          return false;
        }
        eng::Node* node = FindNode(hh, a[0], error);
        if (!node) return false;
        eng::Component* c = FindComponent(node, a[1], error);
        if (!c) return false;
        // Runs no frames, so it judges the state that the previous lines left behind.
        if (c->IsEnabled() == want) return true;
        error = "expected " + node->Path() + ":" + a[1] + " enabled " + a[2] + ", got " +
                (c->IsEnabled() ? "true" : "false");
        return false;
      });
  Add(h, "expect log", "expect log TEXT", 1, -1, [](Harness&, const Args& a, std::string& error) {
    if (eng::Log::Contains(a[0])) return true;
    const auto& recent = eng::Log::Recent();
    // The empty case is tested first because back() on an empty list is undefined. The last line
    // is shown as a hint to how far the game got.
    error = "expected a log line containing " + Quote(a[0]) + ", got " +
            (recent.empty() ? std::string("no log lines") : "last line " + Quote(recent.back()));
    return false;
  });
}

// A new subsystem needs its call here for its commands to exist. The order matters only when two
// calls register the same name: the first one stays, and the clash makes Run return 1 before it
// reads a line. Names of one family, such as "expect", may be spread over several subsystems,
// since the table is keyed by the full name.
void AddAllCommands(Harness& h) {
  AddCoreCommands(h);
  AddInputCommands(h);
  AddRenderCommands(h);
  AddGameCommands(h);
  AddUiCommands(h);
  AddScreenCommands(h);
}

}  // namespace app
