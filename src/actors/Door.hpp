#pragma once
// The level's exit. A locked door ignores the player until its padlock is opened; opening the
// door hides its leaf and handle and, half a second later, raises OnDoorOpenEvent. A sheep that
// opened the door by walking into its doorway stops there: it walks the last steps to the
// doorway's middle and stands, whatever the walk controls say, until the level goes.
#include "engine/data/EnumTable.hpp"
#include "engine/data/Events.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"

SHEEPISH_ENUM(DoorState, int, Normal = 0, Lock = 1, PushAndLock = 2);

class Door : public eng::Component {
 public:
  static constexpr const char* kClosedPicture = "UI/Art/Props/Door/Door_Closed";
  static constexpr const char* kOpenPicture = "UI/Art/Props/Door/Door_Open";
  static constexpr float kEventDelay = 0.5f;     // s from DoorOpen to OnDoorOpenEvent
  static constexpr float kLockFadeDelay = 0.5f;  // s from OpenLock to the padlock's fade
  static constexpr float kLockFadeTime = 0.5f;   // s the fade takes

  DoorState doorState = DoorState::Normal;
  eng::Handle<eng::SpriteRenderer> doorSp;
  eng::Handle<eng::BoxCollider2D> bc2d;
  eng::Handle<eng::SpriteRenderer> handleSp;
  eng::Handle<eng::SpriteRenderer> lockSpC;
  eng::Handle<eng::SpriteRenderer> lockSpO;
  eng::VoidEvent OnDoorOpenEvent;

  void Start() override;
  void FixedUpdate() override;
  void DoorOpen();
  void OpenLock();

  bool HoldsPlayer() const { return holdPlayer_; }

  static void Bind(eng::TypeBuilder<Door>& b);

 private:
  bool Check(bool set, const char* field) const;
  // The current player's body overlaps the walk-through zone (a trigger; a solid door has none).
  bool PlayerInDoorway() const;

  bool holdPlayer_ = false;
  float doorwayX_ = 0;  // world x of the doorway's middle, m
};
