#include "actors/LA_SheepFly.hpp"

#include "actors/Door.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/PlayLevel.hpp"
#include "game/SoundHook.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/PlayUI.hpp"

namespace {
constexpr float kPopScale = 1.15f;    // a new sheep appears this much larger, then settles
constexpr float kPopSeconds = 0.15f;  // s

// A body held inside a sheep. A graze at the side is left to the physics, which nudges the
// body clear sideways; deeper in, the physics would push it out any which way.
bool Inside(const eng::Rect& body, const eng::Rect& sheep) {
  constexpr float kGraze = 0.1f;   // m of sideways overlap the physics sorts out
  constexpr float kTouch = 1e-3f;  // m: boxes that only touch do not overlap
  return body.x < sheep.x + sheep.w - kGraze && sheep.x < body.x + body.w - kGraze &&
         body.y < sheep.y + sheep.h - kTouch && sheep.y < body.y + body.h - kTouch;
}
}  // namespace

void LA_SheepFly::OnEnable() {
  PlayUI* play = nullptr;
  if (GameCtrl* gc = GameCtrl::Instance(); gc && gc->playUI) play = gc->playUI->GetComponent<PlayUI>();
  if (!play) {
    eng::Log::Error("LA_SheepFly: no play screen to listen to");
    return;
  }
  playUI_ = play;
  listener_ = play->replaySpecialEvent.AddListener([this] { ReplayBtnPress(); }, this);
}

void LA_SheepFly::OnDisable() {
  if (PlayUI* play = playUI_.Get()) play->replaySpecialEvent.RemoveListener(listener_);
  playUI_.Reset();
  listener_ = 0;
}

void LA_SheepFly::CheckLoaded(std::vector<std::string>& problems) const {
  if (sheepList.size() < static_cast<size_t>(kKeptSheep))
    problems.push_back("sheepList has " + std::to_string(sheepList.size()) + " entries; the level needs " +
                       std::to_string(kKeptSheep));
}

void LA_SheepFly::ReplayBtnPress() {
  GameCtrl* gc = GameCtrl::Instance();
  IPlayer* player = gc ? gc->curPlayer.Get() : nullptr;
  if (!player) {
    eng::Log::Error("LA_SheepFly: no player");
    return;
  }
  // The button lies under the pause, hint and result screens; a call that gets past them
  // must not change a level that is not being played.
  if (gc->gameState != EGameState::Play || gc->HasLevelResult()) {
    eng::Log::Info("LA_SheepFly: replay ignored outside play");
    return;
  }
  if (player->IsDying()) {
    // A dying sheep is no step. The level starts again clean, as a replay does in every other
    // level, and the loss on its way dies with the old level.
    eng::Log::Info("LA_SheepFly: the sheep is dying; the level starts again");
    ingame::FadeThen([] {
      if (GameCtrl* g = GameCtrl::Instance()) g->Replay();
    });
    return;
  }
  if (DoorHoldsPlayer()) {
    // The door has taken the sheep in and the win is on its way; sending it back would walk
    // it out again.
    eng::Log::Info("LA_SheepFly: the sheep is going home; replay ignored");
    return;
  }
  eng::Node* sheep = TakeSheep();
  if (!sheep) return;
  PlaceSheep(*sheep, *player);
  PlaySound("Sheep1");
  player->node()->SetPosition(ReturnPoint(*player));
}

eng::Node* LA_SheepFly::TakeSheep() {
  const bool fresh = sheepCount < kKeptSheep;
  if (!fresh && firstSheepIndex >= kKeptSheep) firstSheepIndex = 0;
  const int index = fresh ? sheepCount : firstSheepIndex;
  eng::Node* sheep = index < static_cast<int>(sheepList.size()) ? sheepList[index].Get() : nullptr;
  if (!sheep) {
    eng::Log::ErrorS("LA_SheepFly: sheepList entry ", index, " is gone");
    return nullptr;
  }
  if (fresh)
    ++sheepCount;
  else
    ++firstSheepIndex;
  return sheep;
}

void LA_SheepFly::PlaceSheep(eng::Node& sheep, const IPlayer& player) const {
  const eng::Node* body = player.node();
  const eng::Vec3 at = body->Position();
  // Placed before it is switched on, so its shape is made where it stands.
  sheep.SetPosition({at.x, at.y, sheep.Position().z});
  sheep.SetLocalScale({body->LocalScale().x < 0 ? -1.f : 1.f, 1, 1});
  sheep.SetActive(true);
  // It keeps the pose the player had: a sheep left in mid-jump stays in mid-jump.
  auto* own = body->GetComponentInChildren<eng::SpriteRenderer>();
  auto* left = sheep.GetComponentInChildren<eng::SpriteRenderer>();
  if (own && left) {
    left->SetPicture(own->picture);
    eng::Node* picture = left->node();
    picture->SetLocalScale({kPopScale, kPopScale, 1});
    eng::TweenScale(picture, {1, 1, 1}, kPopSeconds);
  }
}

eng::Vec3 LA_SheepFly::ClearStartPoint(eng::Vec3 start, eng::Rect body, const std::vector<eng::Rect>& sheep) {
  // Each lift can only put the body into a sheep higher up, so one round per sheep is enough.
  for (size_t round = 0; round <= sheep.size(); ++round) {
    bool lifted = false;
    for (const eng::Rect& s : sheep) {
      if (!Inside(body, s)) continue;
      const float lift = s.y + s.h + kStartLift - body.y;
      start.y += lift;
      body.y += lift;
      lifted = true;
    }
    if (!lifted) break;
  }
  return start;
}

eng::Vec3 LA_SheepFly::ReturnPoint(const IPlayer& player) const {
  GameCtrl* gc = GameCtrl::Instance();
  const eng::Vec3 start = gc && gc->curPlayLevel ? gc->curPlayLevel->GetPlayerPos() : eng::Vec3{};
  const eng::Node* node = player.node();
  const auto* shape = node->GetComponent<eng::Collider2D>();
  if (!shape) return start;
  // The player's body as it will stand at the start point, where a sheep may have been left.
  eng::Rect body = shape->Bounds();
  body.x += start.x - node->Position().x;
  body.y += start.y - node->Position().y;
  std::vector<eng::Rect> boxes;
  for (int i = 0; i < kKeptSheep && i < static_cast<int>(sheepList.size()); ++i) {
    const eng::Node* sheep = sheepList[i].Get();
    if (!sheep || !sheep->ActiveInHierarchy()) continue;
    if (const auto* c = sheep->GetComponent<eng::Collider2D>()) boxes.push_back(c->Bounds());
  }
  return ClearStartPoint(start, body, boxes);
}

bool LA_SheepFly::DoorHoldsPlayer() const {
  std::vector<Door*> doors;
  node()->GetComponentsInChildren(doors);
  for (const Door* door : doors)
    if (door->HoldsPlayer()) return true;
  return false;
}

void LA_SheepFly::Bind(eng::TypeBuilder<LA_SheepFly>& b) {
  b.Field("sheepList", &LA_SheepFly::sheepList)
      .Property("sheepCount", &LA_SheepFly::sheepCount)
      .Property("firstSheepIndex", &LA_SheepFly::firstSheepIndex)
      .Op("ReplayBtnPress", &LA_SheepFly::ReplayBtnPress);
}
