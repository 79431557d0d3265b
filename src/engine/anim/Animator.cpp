/*
 * Turns parameter values into a chosen state and writes that state's clip to the node. Setters
 * funnel into Set, which stores a changed value and, once awake and enabled, runs Evaluate;
 * Evaluate asks the controller to choose and calls Enter only when the choice differs. Enter and
 * Update both finish in Apply, which samples the clip at stateTime_. Awake has to capture the rest
 * pose before a clip is applied, since transform keys are combined with it and RestoreRest returns
 * to it.
 */
#include "engine/anim/Animator.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

const char* ParamTypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Int:
      return "int";
    case AnimParamType::Bool:
      return "bool";
    case AnimParamType::Float:
      return "float";
  }
  return "?";
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimController> data) {
  controller.data = std::move(data);
  // Forgetting the state makes the next Evaluate enter whatever is chosen, even when its index
  // equals the old one, which belonged to another controller.
  state_ = -1;
  lastFrame_ = -1;
  // Reset explicitly, because SyncParameters compares only sizes and would keep old values for a
  // controller with the same number of parameters.
  ResetParameters();
  if (awake_ && IsActiveAndEnabled()) Evaluate();
}

// The loader writes `controller` directly, so the values follow it on first use.
void Animator::SyncParameters() {
  if (values_.size() != (controller.data ? controller.data->params.size() : 0)) ResetParameters();
}

void Animator::ResetParameters() {
  values_.clear();
  if (!controller.data) return;
  // values_ runs parallel to params: the index FindParam returns is used for both.
  for (const AnimParam& p : controller.data->params) values_.push_back(p.def);
}

void Animator::Awake() {
  restPosition_ = node()->LocalPosition();
  restRotation_ = node()->LocalRotation();
  restScale_ = node()->LocalScale();
  awake_ = true;
}

void Animator::OnEnable() {
  // Set only stores values while the animator is disabled, so the state they call for is picked up
  // here.
  Evaluate();
}

void Animator::Update() {
  if (!controller.data) return;
  Evaluate();
  if (state_ < 0) return;
  // A state entered this frame gains no time, so its first pose is shown at 0. Later frames add
  // scaled time: a delta of 0.02 at speed 2 advances the clip by 0.04.
  if (enteredFrame_ != Time::Frame()) stateTime_ += static_cast<double>(Time::Delta()) * speed;
  Apply();
}

void Animator::Set(const std::string& name, AnimParamType type, double value) {
  const int i = controller.data ? controller.data->FindParam(name) : -1;
  if (i < 0 || controller.data->params[i].type != type) {
    ReportOnce(name, i < 0 ? "no parameter '" + name + "'"
                           : "parameter '" + name + "' is not a " + std::string(ParamTypeName(type)));
    return;
  }
  // Sizes values_ to the controller before it is indexed; a directly written controller may not
  // have been synced yet.
  SyncParameters();
  // Setting the same value again costs no evaluation, so callers can set parameters every frame.
  if (values_[i] == value) return;
  values_[i] = value;
  if (awake_ && IsActiveAndEnabled()) Evaluate();
}

double Animator::Get(const std::string& name, AnimParamType type) const {
  const int i = controller.data ? controller.data->FindParam(name) : -1;
  if (i < 0 || controller.data->params[i].type != type) return 0;
  // A const read cannot sync, so a value not yet filled in reads as the default that syncing would
  // give it.
  return i < static_cast<int>(values_.size()) ? values_[i] : controller.data->params[i].def;
}

void Animator::SetInteger(const std::string& name, int value) {
  Set(name, AnimParamType::Int, value);
}
int Animator::GetInteger(const std::string& name) const {
  return static_cast<int>(Get(name, AnimParamType::Int));
}
void Animator::SetBool(const std::string& name, bool value) {
  Set(name, AnimParamType::Bool, value ? 1 : 0);
}
bool Animator::GetBool(const std::string& name) const {
  return Get(name, AnimParamType::Bool) != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  Set(name, AnimParamType::Float, value);
}
float Animator::GetFloat(const std::string& name) const {
  return static_cast<float>(Get(name, AnimParamType::Float));
}

std::string Animator::CurrentState() const {
  return state_ >= 0 ? controller.data->states[state_].name : std::string();
}

void Animator::Evaluate() {
  if (!controller.data) return;
  SyncParameters();
  // With no state holding, the current one plays on.
  const int chosen = controller.data->Choose(values_);
  if (chosen >= 0 && chosen != state_) Enter(chosen);
}

void Animator::Enter(int state) {
  const auto& c = *controller.data;
  // Must run before state_ changes, as the outgoing clip is looked up through it. Channels the new
  // clip also animates are written again by Apply.
  if (state_ >= 0) RestoreRest(c.clips[c.states[state_].clip]);
  state_ = state;
  stateTime_ = 0;
  enteredFrame_ = Time::Frame();
  // Frame numbers belong to a clip: without this, going from frame 0 of one clip to frame 0 of the
  // next would leave the old picture up.
  lastFrame_ = -1;
  Apply();
}

void Animator::RestoreRest(const AnimClip& clip) {
  // Only channels the clip has keys for are put back, so a position set by other code survives a
  // clip that only rotates.
  bool pos = false, rot = false, scale = false;
  for (const TransformKey& k : clip.keys) {
    pos |= k.position.has_value();
    rot |= k.rotation.has_value();
    scale |= k.scale.has_value();
  }
  if (pos) node()->SetLocalPosition(restPosition_);
  if (rot) node()->SetLocalRotation(restRotation_);
  if (scale) node()->SetLocalScale(restScale_);
}

void Animator::Apply() {
  const AnimClip& clip = controller.data->clips[controller.data->states[state_].clip];
  const int frame = clip.FrameAt(stateTime_);
  if (frame >= 0 && frame != lastFrame_) {
    if (frameSink_) {
      frameSink_(clip.frames[frame]);
    } else if (SpriteRenderer* s = Sprite()) {
      s->SetPicture(clip.frames[frame]);
    } else {
      ReportOnce("#sprite",
                 "no SpriteRenderer on '" + node()->Path() + "' or below for clip '" + clip.name + "'");
    }
  }
  // Recorded even when nothing took the picture, so a missing renderer is looked for again only
  // when the frame changes.
  lastFrame_ = frame;
  if (!clip.AnimatesTransform()) return;
  const TransformPose pose = clip.PoseAt(stateTime_);
  // Keys are relative to the rest pose, so one clip serves nodes placed anywhere.
  Node* n = node();
  if (pose.position)
    n->SetLocalPosition(
        {restPosition_.x + pose.position->x, restPosition_.y + pose.position->y, restPosition_.z});
  if (pose.rotation) n->SetLocalRotation(restRotation_ + *pose.rotation);
  // Scale multiplies where position and rotation add: a node mirrored with x scale -1 under a key
  // of 1.5 gets -1.5 and stays mirrored. z keeps its rest value.
  if (pose.scale)
    n->SetLocalScale({restScale_.x * pose.scale->x, restScale_.y * pose.scale->y, restScale_.z});
}

void Animator::SetFrameSink(std::function<void(const std::string& picture)> sink) {
  frameSink_ = std::move(sink);
  // Makes Apply treat the current frame as new, so a fresh sink receives it now. After a sink is
  // removed, the next Update that applies the clip sends the frame to the sprite instead.
  lastFrame_ = -1;
  if (frameSink_ && controller.data && state_ >= 0) Apply();
}

SpriteRenderer* Animator::Sprite() {
  if (!sprite) sprite = node()->GetComponentInChildren<SpriteRenderer>(true);
  return sprite.Get();
}

void Animator::ReportOnce(const std::string& key, const std::string& message) {
  // insert reports false for a key already present, which keeps a mistake repeated every frame to
  // one log line.
  if (!reported_.insert(key).second) return;
  const std::string from = controller.data ? controller.data->source : std::string("no controller");
  Log::ErrorS("Animator on '", node() ? node()->Path() : std::string("?"), "' (", from, "): ", message);
}

// The controller field: a path to a controller file, or the controller inline.
template <>
struct ValueIO<AnimControllerRef> {
  static void Read(const nlohmann::json& j, AnimControllerRef& v, LoadContext& ctx, const std::string&) {
    try {
      if (j.is_string()) {
        v.path = j.get<std::string>();
        v.data = AnimController::Load(v.path);
      } else if (j.is_object()) {
        // An empty path beside loaded data is what Show reports as "inline".
        v.path.clear();
        v.data = AnimController::Parse(j, ctx.file + " " + ctx.nodePath);
      } else {
        throw FieldError("expected a controller path or object, got " + JsonTypeName(j));
      }
    } catch (const FieldError&) {
      // Field errors pass through unchanged; other runtime errors from loading or parsing are
      // rewrapped below, so both reach the caller as FieldError.
      throw;
    } catch (const std::runtime_error& e) {
      throw FieldError(e.what());
    }
  }
  static std::string Show(const AnimControllerRef& v) {
    return v.data ? (v.path.empty() ? "inline" : v.path) : "none";
  }
};

void RegisterAnimComponents(TypeRegistry& registry) {
  registry.Register<Animator>("Animator");
}

void Animator::Bind(TypeBuilder<Animator>& b) {
  b.Field("controller", &Animator::controller)
      .Field("sprite", &Animator::sprite)
      .Field("speed", &Animator::speed)
      .Property("state", &Animator::CurrentState);
}

}  // namespace eng
