#pragma once
// The settings sheet on every level template's root: where the player starts, the description
// line, the jump count, drag, the camera's confining polygon, whether the follow camera, the
// on-screen controls, the automatic run and border following are used. The controller calls
// Init at load and ReleasePlayLevel at release; LateUpdate drives the run and the borders in Play.
#include <climits>
#include <optional>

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

  // 2 for a double jump (it wins over multiJump), unlimited for multiJump, else 1.
  static int JumpCountFor(bool doubleJump, bool multiJump);

  void Init(const GameLevelData& gld);
  eng::Vec3 GetPlayerPos() const;
  void StopMove();
  void ReleasePlayLevel();
  void LateUpdate() override;
};
