#pragma once
// A leaf act that animates one UI element with a tween of the UI tween facility, and finishes
// when that tween reports its end. The element is a UI node: its RectTransform for position,
// its first Graphic for colour, its local scale for scale. A tween that loops or ping-pongs
// never ends, so such an act finishes only when told.
#include "acts/Act.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"

class UIAct : public Act {
 public:
  void SetEaseType(eng::Ease ease) { easeType = ease; }
  void SetLoopStyle(eng::LoopType style) { loopStyle = style; }

  eng::Ease easeType = eng::Ease::Linear;
  eng::LoopType loopStyle = eng::LoopType::Once;

 protected:
  // Gives a fresh tween this act's ease and loop style and makes its end finish this act.
  void Configure(eng::Tween& tween);
  // Kills a tween this act started, if it still runs; the value stays where it is.
  void KillTween(eng::Tween& tween);
  // Called by Play before the leaf adds its tween: the tween system of the running engine.
  eng::Tweens* TweenSystemForPlay(const char* leafName);
  // One line: the element is gone, or lacks what the leaf animates (`lacking`, "" for nothing).
  static void ReportMissing(const char* leafName, const char* lacking);

 private:
  const eng::Engine* m_tweenEngine = nullptr;  // whose tween system the held tween lives in
};
