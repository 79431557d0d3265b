#pragma once
// The settings sheet on every level template's root: where the player starts, the description
// line, the jump count, drag, the camera's confining polygon, whether the follow camera, the
// on-screen controls, the automatic run and border following are used. The controller calls
// Init at load and ReleasePlayLevel at release; LateUpdate drives the run and the borders in Play.
#include <climits>
#include <limits>
#include <optional>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "game/GameLevelData.hpp"

namespace eng {
class Node;
class PolygonCollider2D;
class TextMesh;
}  // namespace eng

class PlayLevel : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<PlayLevel>& b);

  static constexpr int kUnlimitedJumps = INT_MAX;

  eng::Handle<eng::Node> playerPosTsf;
  eng::Handle<eng::TextMesh> descTextM;
  std::optional<GameLevelData> gameLevelData;
  bool doubleJump = false;
  bool multiJump = false;
  bool dragPlayer = false;
  bool uiCtrlBtn = true;
  eng::Handle<eng::PolygonCollider2D> boundingShap;
  bool useFollowCam = true;
  bool autoMove = false;
  bool updateBorderCollider = false;
  // Below this height (world, m) a thing has left the level: the sheep dies there, a trick prop
  // is lost. Left unset (NaN) it lies kFallMargin below the top of the level's lowest solid
  // ground, which holds on every screen and lets a level's own shafts lead down to lower floors.
  float fallLimitY = std::numeric_limits<float>::quiet_NaN();
  // Movable things the trick needs (a box to climb on): one that falls below fallLimitY, or is
  // carried past a side border the sheep cannot cross, loses the level.
  std::vector<eng::Handle<eng::Node>> trickProps;
  // A run (autoMove) that has not got further right for this long (s of play) is stuck: held
  // up at a stone with nothing left to come, it ends as a loss instead of running on the spot
  // for ever. 0 leaves it to the level.
  float stallTime = 0.f;

  static constexpr float kFallMargin = 1.f;     // m below the lowest ground top
  static constexpr float kFallLossDelay = 1.f;  // s from the fall to the loss, as a trap's
  static constexpr float kStallProgress = 0.1f;  // m further right that counts as getting on

  // 2 for a double jump (it wins over multiJump), unlimited for multiJump, else 1.
  static int JumpCountFor(bool doubleJump, bool multiJump);

  void Init(const GameLevelData& gld);
  void Start() override;
  eng::Vec3 GetPlayerPos() const;
  void StopMove();
  void ReleasePlayLevel();
  void LateUpdate() override;

  // The height below which things have left the level (fallLimitY, or the default from the
  // ground); -infinity for a level without solid ground, where nothing can fall off.
  float FallLimitY() const { return fallY_; }
  // The top of the lowest solid, unmoved collider under `root`; nullopt when there is none.
  static std::optional<float> LowestGroundTop(const eng::Node& root);

 private:
  float fallY_ = -std::numeric_limits<float>::infinity();
  void ComputeFallLimit();
  // Falls and lost props, checked in Play while the level has no result.
  void CheckLeftTheLevel();
  bool OutsideBorders(const eng::Node& prop) const;
  // A run that has stopped getting anywhere, checked in Play.
  void CheckStalled();
  // The death sequence of a trap, for deaths the level's data does not see (a fall, a stall).
  void KillPlayer(const char* why);
  float stallX_ = 0.f;
  float stalledFor_ = 0.f;
  bool stallStarted_ = false;
};
