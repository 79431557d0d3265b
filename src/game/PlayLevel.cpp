#include "game/PlayLevel.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCamera.hpp"
#include "game/GameCtrl.hpp"

int PlayLevel::JumpCountFor(bool doubleJump, bool multiJump) {
  if (doubleJump) return 2;
  return multiJump ? kUnlimitedJumps : 1;
}

void PlayLevel::Init(const GameLevelData& gld) {
  gameLevelData = gld;
  eng::Log::InfoS("level ", gld.levelAssetName);
  if (descTextM) {
    if (Localization* loc = Localization::Instance()) descTextM->SetText(loc->GetString(gld.levelDesc));
  }
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  if (IPlayer* player = gc->curPlayer.Get()) {
    player->SetJumpCount(JumpCountFor(doubleJump, multiJump));
    if (!player->EnableDrag(dragPlayer) && dragPlayer)
      eng::Log::Error("PlayLevel: the level asks for drag, but the player has no drag component");
  }
  gc->SetConfinerBoundingShape(boundingShap.Get());
  if (gc->followBrain) gc->followBrain->SetEnabled(useFollowCam);
  if (gc->followCam) {
    gc->followCam->SetEnabled(useFollowCam);
    if (GameCamera* cam = GameCamera::Instance()) gc->followCam->SetLensOrthoSize(cam->cameraSize);
  }
  gc->UpdateBorderCollider();
}

eng::Vec3 PlayLevel::GetPlayerPos() const {
  return playerPosTsf ? playerPosTsf->Position() : eng::Vec3{};
}

void PlayLevel::StopMove() {
  if (!autoMove) return;
  autoMove = false;
  if (GameCtrl* gc = GameCtrl::Instance(); gc && gc->curPlayer) gc->curPlayer->Move(0);
}

void PlayLevel::ReleasePlayLevel() {
  StopMove();
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  if (gc->followCam) gc->followCam->SetEnabled(false);
  if (gc->followBrain) gc->followBrain->SetEnabled(false);
}

void PlayLevel::LateUpdate() {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || gc->gameState != EGameState::Play) return;
  if (autoMove && gc->curPlayer) gc->curPlayer->Move(1.f);
  if (updateBorderCollider) gc->UpdateBorderCollider();
}

void PlayLevel::Bind(eng::TypeBuilder<PlayLevel>& b) {
  b.Field("playerPosTsf", &PlayLevel::playerPosTsf)
      .Field("descTextM", &PlayLevel::descTextM)
      .Field("doubleJump", &PlayLevel::doubleJump)
      .Field("multiJump", &PlayLevel::multiJump)
      .Field("dragPlayer", &PlayLevel::dragPlayer)
      .Field("uiCtrlBtn", &PlayLevel::uiCtrlBtn)
      .Field("boundingShap", &PlayLevel::boundingShap)
      .Field("useFollowCam", &PlayLevel::useFollowCam)
      .Field("autoMove", &PlayLevel::autoMove)
      .Field("updateBorderCollider", &PlayLevel::updateBorderCollider)
      .Op("StopMove", &PlayLevel::StopMove);
}
