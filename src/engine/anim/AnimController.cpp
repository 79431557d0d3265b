/*
 * Reads controller JSON into AnimController data and answers the questions an animation asks of
 * it: which state holds, which frame shows and what pose the keys give. Load reads a file and
 * hands it to Parse, which fills parameters, then clips, then states, because states refer to the
 * first two by index. A fault found on the way throws through Fail, so a returned controller has
 * indices in range, keys in time order and a positive fps. The sampling methods are const and keep
 * no clock; the caller passes in the time or the parameter values.
 */
#include "engine/anim/AnimController.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/Resources.hpp"

namespace eng {

namespace {

using nlohmann::json;

// Frame and key times are sums of float frame deltas; this keeps a sum that falls a hair short
// of a boundary (0.0999999 s for 0.1 s) from showing the previous frame.
constexpr double kTimeSlack = 1e-6;

// Being noreturn lets the readers below go straight on to use a value after its check, with no
// dummy return.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw std::runtime_error(where + ": " + message);
}

// Doubles as the type guard: it runs before the callers look members up, so a list or number given
// in place of an object fails here with its place named. A misspelt "fsp" is an error too, instead
// of leaving fps at its default unnoticed.
void CheckKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!j.is_object()) Fail(where, "expected an object, got " + std::string(j.type_name()));
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
      Fail(where, "unknown key '" + it.key() + "'");
  }
}

// Far above any drawn frame rate and low enough that frame numbers stay exact in a long long
// for centuries of play.
constexpr float kMaxFps = 1000;

// A finite float: a number past float range would become infinity.
float Number(const json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "expected a number, got " + std::string(j.type_name()));
  const double v = j.get<double>();
  // Compared while still a double: 1e39 is finite there but above FLT_MAX, so the cast below could
  // not hold it.
  if (!std::isfinite(v) || std::abs(v) > FLT_MAX) Fail(where, "number out of range");
  return static_cast<float>(v);
}

// Callers have already checked that j is an integer; only the range is tested here.
int Int(const json& j, const std::string& where) {
  // Unsigned values are compared unsigned, because 18446744073709551615 read as int64_t would turn
  // into -1 and pass the range test.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                           : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!fits) Fail(where, "int out of range");
  return static_cast<int>(j.get<int64_t>());
}

// The size is tested before the elements, so j[0] and j[1] exist when their types are looked at.
Vec2 Pair(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    Fail(where, "expected [x, y]");
  return {Number(j[0], where), Number(j[1], where)};
}

// The spelling of the default fixes the type: 0 makes an int, 0.0 a float and false a bool.
// Writing "Speed": 0 therefore gives an int parameter, which a later SetFloat call rejects.
AnimParam ReadParam(const std::string& name, const json& j, const std::string& where) {
  AnimParam p{name};
  if (j.is_boolean()) {
    p.type = AnimParamType::Bool;
    p.def = j.get<bool>() ? 1 : 0;
  } else if (j.is_number_integer()) {
    p.type = AnimParamType::Int;
    p.def = Int(j, where);
  } else if (j.is_number_float()) {
    p.type = AnimParamType::Float;
    p.def = Number(j, where);
  } else {
    Fail(where, "expected an int, bool or float default, got " + std::string(j.type_name()));
  }
  return p;
}

// Members left out keep the defaults of AnimClip, 10 fps and looping. Each error names the exact
// element, such as "clips.Walk.frames[2]".
AnimClip ReadClip(const std::string& name, const json& j, const std::string& where) {
  CheckKeys(j, where, {"frames", "fps", "loop", "keys"});
  AnimClip clip{name};
  if (j.contains("frames")) {
    const json& frames = j["frames"];
    if (!frames.is_array()) Fail(where + ".frames", "expected a list of picture paths");
    for (size_t i = 0; i < frames.size(); ++i) {
      const std::string at = where + ".frames[" + std::to_string(i) + "]";
      if (!frames[i].is_string())
        Fail(at, "expected a picture path, got " + std::string(frames[i].type_name()));
      const std::string path = frames[i].get<std::string>();
      // Only the lookup tries the extensions; the stored path stays without one.
      if (!Resources::Find(path, {".svg", ".png"})) Fail(at, "no picture '" + path + "' (.svg or .png)");
      clip.frames.push_back(path);
    }
  }
  if (j.contains("fps")) {
    clip.fps = Number(j["fps"], where + ".fps");
    // Duration divides by fps, so 0 must not get through.
    if (!(clip.fps > 0) || clip.fps > kMaxFps)
      Fail(where + ".fps", "must be above 0 and at most " + std::to_string(static_cast<int>(kMaxFps)));
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) Fail(where + ".loop", "expected a bool");
    clip.loop = j["loop"].get<bool>();
  }
  if (j.contains("keys")) {
    const json& keys = j["keys"];
    if (!keys.is_array()) Fail(where + ".keys", "expected a list of keys");
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + ".keys[" + std::to_string(i) + "]";
      CheckKeys(keys[i], at, {"t", "position", "rotation", "scale"});
      if (!keys[i].contains("t")) Fail(at, "missing 't' (seconds)");
      TransformKey key;
      key.t = Number(keys[i]["t"], at + ".t");
      // Equal times are allowed and make a jump. With values 1 and 3 both at 0.5 s, SampleChannel
      // gives 1 at exactly 0.5 s and blends onward from 3 just after it.
      if (key.t < 0 || (!clip.keys.empty() && key.t < clip.keys.back().t))
        Fail(at + ".t", "key times must start at 0 or later and never go back");
      if (keys[i].contains("position")) key.position = Pair(keys[i]["position"], at + ".position");
      if (keys[i].contains("rotation")) key.rotation = Number(keys[i]["rotation"], at + ".rotation");
      if (keys[i].contains("scale")) key.scale = Pair(keys[i]["scale"], at + ".scale");
      clip.keys.push_back(key);
    }
  }
  if (clip.frames.empty() && clip.keys.empty()) Fail(where, "a clip needs frames or keys");
  return clip;
}

// Turns one "when" entry into a condition on a parameter index, so c.params must be complete
// before this runs. The parameter's type decides which forms are accepted; unless above or below
// is given, op stays Equals.
AnimCondition ReadCondition(const AnimController& c, const std::string& name, const json& j,
                            const std::string& where) {
  AnimCondition cond;
  cond.param = c.FindParam(name);
  if (cond.param < 0) Fail(where, "no parameter '" + name + "'");
  const AnimParamType type = c.params[cond.param].type;
  if (j.is_object()) {
    CheckKeys(j, where, {"above", "below"});
    if (j.size() != 1) Fail(where, "expected one of 'above' or 'below'");
    if (type == AnimParamType::Bool) Fail(where, "a bool parameter is compared by value");
    cond.op = j.contains("above") ? AnimCondition::Op::Above : AnimCondition::Op::Below;
    // The size check above leaves exactly one member, so begin() is the "above" or "below" entry.
    cond.value = Number(j.begin().value(), where + "." + j.begin().key());
  } else if (type == AnimParamType::Bool && j.is_boolean()) {
    // Same 1 and 0 that ReadParam and SetBool store, so the equality test in Holds is exact.
    cond.value = j.get<bool>() ? 1 : 0;
  } else if (type == AnimParamType::Int && j.is_number_integer()) {
    cond.value = Int(j, where);
  } else if (type == AnimParamType::Float) {
    // A plain number lands here: float values are sums and products that seldom hit a number
    // exactly, so equality is refused.
    Fail(where, "compare a float parameter with {\"above\": x} or {\"below\": x}");
  } else {
    Fail(where, std::string("expected ") + (type == AnimParamType::Bool ? "a bool" : "an int") + ", got " +
                    j.type_name());
  }
  return cond;
}

// Linear between the keys that set the channel; held before the first and after the last.
template <typename V, typename Get>
std::optional<V> SampleChannel(const std::vector<TransformKey>& keys, double t, Get get) {
  // Keys that don't set this channel are skipped, so each channel blends between its own
  // neighbours even when another channel has keys in between.
  const TransformKey* prev = nullptr;
  for (const TransformKey& k : keys) {
    const std::optional<V>& v = get(k);
    if (!v) continue;
    if (k.t >= t) {
      if (!prev || k.t <= prev->t) return v;
      // Offsets 0 at 0 s and 0.1 at 0.5 s, sampled at 0.25 s, give u = 0.5 and the value 0.05.
      const float u = static_cast<float>((t - prev->t) / (k.t - prev->t));
      return *get(*prev) + (*v - *get(*prev)) * u;
    }
    prev = &k;
  }
  // Past the last key its value holds. A channel that no key sets gives nullopt, which tells the
  // caller to leave it alone.
  return prev ? get(*prev) : std::nullopt;
}

}  // namespace

// Above and below are strict: {"above": 0.5} does not hold at exactly 0.5.
bool AnimCondition::Holds(double v) const {
  switch (op) {
    case Op::Equals:
      return v == value;
    case Op::Above:
      return v > value;
    case Op::Below:
      return v < value;
  }
  return false;
}

// Four frames at 8 fps last 0.5 s; with a last key at 0.8 s the clip's length is 0.8 s.
float AnimClip::Duration() const {
  const float frameLength = frames.empty() ? 0.f : static_cast<float>(frames.size()) / fps;
  return std::max(frameLength, keys.empty() ? 0.f : keys.back().t);
}

// The slack here is a fraction of a frame, as it is added after multiplying by fps. Negative times
// count as 0.
int AnimClip::FrameAt(double time) const {
  if (frames.empty()) return -1;
  // Clamped before the cast: a state time run up by a huge speed must not overflow it.
  const double at = std::floor(std::max(0.0, time) * fps + kTimeSlack);
  const auto n = static_cast<long long>(at < 1e18 ? at : 1e18);
  const auto count = static_cast<long long>(frames.size());
  // With 4 frames at 8 fps, 0.6 s is frame number 4: a looping clip wraps to 0, a one-shot clip
  // stays on 3.
  return static_cast<int>(loop ? n % count : std::min(n, count - 1));
}

// Loops on the last key's time, not on Duration, so the frames and keys of one clip repeat
// independently when their lengths differ.
TransformPose AnimClip::PoseAt(double time) const {
  if (keys.empty()) return {};
  const double period = keys.back().t;
  double t = std::max(0.0, time);
  // A lone key at 0 s gives a period of 0, and fmod by 0 would be NaN; such a clip takes the
  // clamped branch.
  if (loop && period > 0) {
    // With a period of 0.5 s, 1.2 s becomes 0.2 s. A time of exactly 0.5 s lands at the start, so
    // a smooth loop needs a last key equal to its first.
    t = std::fmod(t + kTimeSlack, period);
  } else {
    t = std::min(t, period);
  }
  return {SampleChannel<Vec2>(keys, t,
                              [](const TransformKey& k) -> const std::optional<Vec2>& { return k.position; }),
          SampleChannel<float>(
              keys, t, [](const TransformKey& k) -> const std::optional<float>& { return k.rotation; }),
          SampleChannel<Vec2>(keys, t,
                              [](const TransformKey& k) -> const std::optional<Vec2>& { return k.scale; })};
}

// The index found is also the parameter's place in the value list given to Choose.
int AnimController::FindParam(const std::string& name) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

// List order is priority. all_of is true for an empty list, so a state without conditions works as
// a fallback at the end, but hides every state placed after it. A condition whose index has no
// value counts as not holding.
int AnimController::Choose(const std::vector<double>& values) const {
  for (size_t s = 0; s < states.size(); ++s) {
    const auto& when = states[s].when;
    if (std::all_of(when.begin(), when.end(), [&](const AnimCondition& c) {
          return c.param < static_cast<int>(values.size()) && c.Holds(values[c.param]);
        }))
      return static_cast<int>(s);
  }
  return -1;
}

std::shared_ptr<const AnimController> AnimController::Parse(const json& j, const std::string& source) {
  auto c = std::make_shared<AnimController>();
  c->source = source;
  CheckKeys(j, source, {"version", "parameters", "clips", "states"});
  // The version may be left out here, which suits inline controllers; Load insists on it for
  // files.
  if (j.contains("version") && j["version"] != 1)
    Fail(source + ".version", "expected 1, got " + std::string(j["version"].type_name()) + " " +
                                  (j["version"].is_primitive() ? j["version"].dump().substr(0, 20) : ""));

  if (j.contains("parameters") && !j["parameters"].is_object())
    Fail("parameters", "expected an object of named defaults");
  // By reference: copying a parsed value recurses once per nesting level.
  const json none = json::object();
  // Both choices are const lvalues, so this binds a reference without a copy, and `none` has to
  // outlive it.
  const json& params = j.contains("parameters") ? j["parameters"] : none;
  // nlohmann's default object iterates sorted by name, so indices need not follow the file's
  // order. Parameters and clips are found by name, which makes that harmless; states are a list
  // because their order matters.
  for (auto& [name, v] : params.items()) c->params.push_back(ReadParam(name, v, "parameters." + name));

  if (j.contains("clips") && !j["clips"].is_object()) Fail("clips", "expected an object of named clips");
  const json& clips = j.contains("clips") ? j["clips"] : none;
  for (auto& [name, v] : clips.items()) c->clips.push_back(ReadClip(name, v, "clips." + name));

  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    Fail("states", "expected a list of states");
  const json& states = j["states"];
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string at = "states[" + std::to_string(i) + "]";
    CheckKeys(states[i], at, {"name", "when", "clip"});
    AnimState state;
    if (!states[i].contains("clip") || !states[i]["clip"].is_string())
      Fail(at + ".clip", "expected a clip name");
    const std::string clip = states[i]["clip"].get<std::string>();
    auto found =
        std::find_if(c->clips.begin(), c->clips.end(), [&](const AnimClip& k) { return k.name == clip; });
    if (found == c->clips.end()) Fail(at + ".clip", "no clip '" + clip + "'");
    // Kept as an index, which stays valid however the clips are stored.
    state.clip = static_cast<int>(found - c->clips.begin());
    // An unnamed state goes by its clip's name.
    state.name = clip;
    if (states[i].contains("name")) {
      if (!states[i]["name"].is_string()) Fail(at + ".name", "expected a string");
      state.name = states[i]["name"].get<std::string>();
    }
    if (states[i].contains("when")) {
      if (!states[i]["when"].is_object()) Fail(at + ".when", "expected an object of parameter conditions");
      for (auto& [name, v] : states[i]["when"].items())
        state.when.push_back(ReadCondition(*c, name, v, at + ".when." + name));
    }
    c->states.push_back(std::move(state));
  }
  return c;
}

std::shared_ptr<const AnimController> AnimController::Load(const std::string& path) {
  const std::string file = path + ".json";
  if (!Resources::Exists(file)) Fail(file, "no such file");
  auto j = Resources::ReadJson(file);
  if (!j) Fail(file, "not valid JSON");
  // contains() is false for anything but an object, so a file holding a bare list is reported here
  // as well.
  if (!j->contains("version")) Fail(file, "missing 'version'");
  // Parse names inner places without the file, so "clips.Walk.fps: ..." gets the file name put in
  // front, while top-level messages already start with it.
  try {
    return Parse(*j, file);
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    // Messages from inside the file are prefixed with its name once.
    throw std::runtime_error(what.starts_with(file) ? what : file + ": " + what);
  }
}

}  // namespace eng
