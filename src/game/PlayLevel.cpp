#include "game/PlayLevel.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCamera.hpp"
#include "game/GameCtrl.hpp"
#include "game/LevelCtrl.hpp"
#include "game/SoundHook.hpp"

int PlayLevel::JumpCountFor(bool doubleJump, bool multiJump) {
  if (doubleJump) return 2;
  return multiJump ? kUnlimitedJumps : 1;
}

void PlayLevel::Init(const GameLevelData& gld) {
  gameLevelData = gld;
  eng::Log::InfoS("level ", gld.levelAssetName);
  if (descTextM) {
    if (Localization* loc = Localization::Instance()) descTextM->SetText(loc->GetString(gld.levelDesc));
    // The line sits on skies from noon to dusk: a rim of the opposite lightness keeps it readable.
    if (descTextM->outlineColor.a <= 0) {
      const eng::Color c = descTextM->color;
      const bool dark = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.5f;
      descTextM->outlineColor = dark ? eng::Color{1.f, 0.965f, 0.88f, 1.f} : eng::Color{0.12f, 0.1f, 0.09f, 1.f};
    }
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
  ComputeFallLimit();
}

void PlayLevel::Start() {
  // Again once the load has put the level root in its final place.
  ComputeFallLimit();
  if (std::isfinite(fallY_)) eng::Log::InfoS("PlayLevel: things below y ", fallY_, " have left the level");
}

std::optional<float> PlayLevel::LowestGroundTop(const eng::Node& root) {
  std::optional<float> lowest;
  // Inactive ground counts too: a floor that appears later is still part of the level.
  std::vector<eng::Collider2D*> colliders;
  root.GetComponentsInChildren(colliders, true);
  for (eng::Collider2D* c : colliders) {
    if (c->IsTrigger()) continue;
    const eng::Rigidbody2D* body = c->attachedRigidbody();
    if (body && body->BodyType() == eng::ERigidbodyType::Dynamic) continue;  // a prop, not ground
    const eng::Rect b = c->Bounds();
    const float top = b.y + b.h;
    if (!lowest || top < *lowest) lowest = top;
  }
  return lowest;
}

void PlayLevel::ComputeFallLimit() {
  if (!std::isnan(fallLimitY)) {
    fallY_ = fallLimitY;
  } else if (std::optional<float> top = LowestGroundTop(*node())) {
    fallY_ = *top - kFallMargin;
  } else {
    fallY_ = -std::numeric_limits<float>::infinity();
  }
}

bool PlayLevel::OutsideBorders(const eng::Node& prop) const {
  GameCtrl* gc = GameCtrl::Instance();
  // Borders that follow the camera do not bound the world, only the view.
  if (!gc || updateBorderCollider) return false;
  const float x = prop.Position().x;
  const eng::Node* l = gc->leftBorder.Get();
  const eng::Node* r = gc->rightBorder.Get();
  return (l && l->ActiveInHierarchy() && x < l->Position().x) ||
         (r && r->ActiveInHierarchy() && x > r->Position().x);
}

void PlayLevel::CheckLeftTheLevel() {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || gc->HasLevelResult()) return;
  IPlayer* player = gc->curPlayer.Get();
  if (player && !player->IsDying() && player->node()->ActiveInHierarchy() &&
      player->node()->Position().y < fallY_) {
    KillPlayer("PlayLevel: the sheep fell out of the level");
    return;
  }
  for (const eng::Handle<eng::Node>& prop : trickProps) {
    if (!prop || !prop->ActiveInHierarchy()) continue;
    if (prop->Position().y >= fallY_ && !OutsideBorders(*prop)) continue;
    // Out of reach for good: gone from the world, and the level with it (replay).
    eng::Log::InfoS("PlayLevel: ", prop->Name(), " left the level");
    prop->SetActive(false);
    gc->LevelResult(false, [] { PlaySound("Lose"); });
    return;
  }
}

void PlayLevel::KillPlayer(const char* why) {
  GameCtrl* gc = GameCtrl::Instance();
  IPlayer* player = gc ? gc->curPlayer.Get() : nullptr;
  if (!player) return;
  // As on a trap: the sound, the dying sheep's hop, its ghost, the loss a beat later.
  eng::Log::Info(why);
  PlaySound("Lose");
  player->SetDying(true);
  player->ForceJump();
  if (LevelCtrl* level = node()->GetComponent<LevelCtrl>())
    level->PlayerFailed();
  else
    player->Failed();
  Invoke("FallLoss", kFallLossDelay, [] {
    if (GameCtrl* g = GameCtrl::Instance()) g->LevelResult(false);
  });
}

void PlayLevel::CheckStalled() {
  GameCtrl* gc = GameCtrl::Instance();
  IPlayer* player = gc ? gc->curPlayer.Get() : nullptr;
  if (!autoMove || stallTime <= 0.f || !player || player->IsDying() || gc->HasLevelResult()) return;
  const float x = player->node()->Position().x;
  if (!stallStarted_ || x > stallX_ + kStallProgress) {
    stallStarted_ = true;
    stallX_ = x;
    stalledFor_ = 0.f;
    return;
  }
  // Only time in play counts: under the pause screen the run holds, it is not stuck.
  stalledFor_ += eng::Time::Delta();
  if (stalledFor_ >= stallTime) KillPlayer("PlayLevel: the run is stuck");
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
  if (!gc) return;
  if (gc->gameState != EGameState::Play) {
    // The run holds under the pause and hint screens as the wolves do; left at its last speed,
    // the sheep would run on into the next rock while the chase stood still. A jump under way
    // still lands where it was going (stopped in mid-air, the sheep would drop into the pit).
    if (autoMove && gc->curPlayer && gc->curPlayer->IsGrounded()) gc->curPlayer->Move(0.f);
    return;
  }
  if (autoMove && gc->curPlayer) gc->curPlayer->Move(1.f);
  if (updateBorderCollider) gc->UpdateBorderCollider();
  CheckLeftTheLevel();
  CheckStalled();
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
      .Field("fallLimitY", &PlayLevel::fallLimitY)
      .Field("trickProps", &PlayLevel::trickProps)
      .Field("stallTime", &PlayLevel::stallTime)
      .Property("FallLimitY", &PlayLevel::FallLimitY)
      .Op("StopMove", &PlayLevel::StopMove);
}
