#pragma once
// Shakes its layout rectangle from side to side for a moment and puts it back exactly where it
// was: a locked chapter or level saying "not yet". The shake is a nudge on top of the layout, so a
// grid that places its items every frame does not undo it.
#include "engine/scene/Component.hpp"

class UIShake : public eng::Component {
 public:
  float amplitude = 14.f;  // canvas units of the first swing
  float duration = 0.4f;   // seconds of game time
  int swings = 3;          // back-and-forth swings, dying away

  // Starts the shake again from its first swing.
  void Play();
  bool IsShaking() const { return shaking_; }

  void Update() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<UIShake>& b);

 private:
  void SetOffset(float x);
  bool shaking_ = false;
  double started_ = 0;
};
