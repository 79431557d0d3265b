/*
 * Works out the side a contact came from and activates the trigger when it equals dir. Zone
 * contacts use the direction between the two node positions, scaled by the box ratios that
 * InitTrigger stores; solid contacts use the normal and need no box. Both paths first require a
 * live other node on a chosen layer.
 */
#include "scripting/TCollisionAdv.hpp"

#include <cmath>

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void TCollisionAdv::InitTrigger() {
  boxShape = node()->GetComponent<eng::BoxCollider2D>();
  if (!boxShape) return;
  eng::Rect bounds = boxShape->Bounds();
  // Taken once at start, so later changes to the box do not reach the ratios. A box 4 wide and 2
  // high gives heightWidth 0.5 and widthHeight 2.
  heightWidth = bounds.h / bounds.w;
  widthHeight = bounds.w / bounds.h;
}

// Scaling makes the box's diagonals the borders between sides. For a 4 by 2 box, d = (0.8, 0.6)
// gives across 0.8 / 2 = 0.4 and upright 0.6 / 0.5 = 1.2, so the side is TOP although x is the
// larger part.
EDirection TCollisionAdv::SideFromOffset(eng::Vec2 d, float widthHeight, float heightWidth) {
  // Without a box the ratios are 0 and the divisions give inf or NaN; both comparisons then
  // fail or tie, and no side is chosen.
  float across = std::fabs(d.x / widthHeight);
  float upright = std::fabs(d.y / heightWidth);
  if (across > upright) {
    eng::Log::Info(d.x >= 0 ? "Hit From Right" : "Hit From Left");
    return d.x >= 0 ? EDirection::RIGHT : EDirection::LEFT;
  }
  if (across < upright) {
    eng::Log::Info(d.y >= 0 ? "Hit From Top" : "Hit From Bot");
    return d.y >= 0 ? EDirection::TOP : EDirection::BOTTOM;
  }
  return EDirection::None;
}

// A body above pushes down, so n = (0, -1) makes |n.y + 1| = 0 and yields TOP. With the default
// 0.01 a slanted normal such as (0.6, 0.8) matches no axis, as its nearest difference is 0.2, and
// yields None.
EDirection TCollisionAdv::SideFromNormal(eng::Vec2 n, float compareValue) {
  if (compareValue > std::fabs(n.y + 1)) {
    eng::Log::Info("~~~~~~~~~~从上方碰撞");
    return EDirection::TOP;
  }
  if (compareValue > std::fabs(1 - n.y)) {
    eng::Log::Info("~~~~~~~~~~从下方碰撞");
    return EDirection::BOTTOM;
  }
  if (compareValue > std::fabs(n.x + 1)) {
    eng::Log::Info("~~~~~~~~~~从左边碰撞");
    return EDirection::LEFT;
  }
  if (compareValue > std::fabs(1 - n.x)) {
    eng::Log::Info("~~~~~~~~~~从右边碰撞");
    return EDirection::RIGHT;
  }
  eng::Log::InfoS("~~~~~~~~~~  (", n.x, ", ", n.y, ")");
  return EDirection::None;
}

void TCollisionAdv::OnTriggerEnter(const eng::Collision2D& collision) {
  eng::Node* other = collision.other.Get();
  if (!other) return;
  eng::Log::InfoS("TCollisionAdv zone contact with ", other->Name());
  if (!Util::IsInLayerMask(other->Layer(), triggerLayer)) return;
  eng::Vec2 from = node()->Position().xy();
  eng::Vec2 to = other->Position().xy();
  eng::Vec2 d = (to - from).Normalized();
  eng::Log::InfoS("TCollisionAdv at (", from.x, ", ", from.y, "), other at (", to.x, ", ", to.y,
                  "), direction (", d.x, ", ", d.y, ")");
  // With dir set to None this matches exactly the contacts for which no side could be chosen.
  if (SideFromOffset(d, widthHeight, heightWidth) == dir) OnTrigger();
}

void TCollisionAdv::OnCollisionEnter(const eng::Collision2D& collision) {
  eng::Node* other = collision.other.Get();
  if (!other) return;
  eng::Log::InfoS("TCollisionAdv solid contact with ", other->Name());
  if (!Util::IsInLayerMask(other->Layer(), triggerLayer)) return;
  eng::Log::InfoS("TCollisionAdv other layer ", other->Layer());
  if (SideFromNormal(collision.normal, compareValue) == dir) OnTrigger();
}

void TCollisionAdv::Bind(eng::TypeBuilder<TCollisionAdv>& b) {
  b.Field("triggerLayer", &TCollisionAdv::triggerLayer)
      .Field("dir", &TCollisionAdv::dir)
      .Field("heightWidth", &TCollisionAdv::heightWidth)
      .Field("widthHeight", &TCollisionAdv::widthHeight)
      .Field("compareValue", &TCollisionAdv::compareValue)
      .Property("boxShape", &TCollisionAdv::boxShape);
}
