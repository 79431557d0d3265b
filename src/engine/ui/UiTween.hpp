#pragma once
// Tweens of UI values, with the ease, delay, loops and completion of every tween: a rectangle's
// anchored position (or one coordinate of it), a graphic's colour, a uniform scale. Each is owned
// by the component (or node) it moves and dies with it.
#include "engine/scene/Tween.hpp"

namespace eng {

class RectTransform;
class Graphic;

Tween TweenAnchorPos(RectTransform* rect, Vec2 to, float duration);
Tween TweenAnchorPosX(RectTransform* rect, float x, float duration);
Tween TweenAnchorPosY(RectTransform* rect, float y, float duration);
Tween TweenImageColor(Graphic* graphic, Color to, float duration);
Tween TweenUiScale(Node* node, float to, float duration);

}  // namespace eng
