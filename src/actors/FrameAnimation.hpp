#pragma once
// A code-driven flip-book for one-off effects: shows its pictures one after another, aniRate
// seconds each, then fades the sprite out over two frame lengths and raises OnFinish. It plays
// once: curIndex is never reset, so a second PlayAnimation after the end only repeats the fade.
#include <string>
#include <vector>

#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class SpriteRenderer;
}

class FrameAnimation : public eng::Component {
 public:
  eng::Handle<eng::SpriteRenderer> spriteR;
  std::vector<std::string> spriteList;  // pictures under data/, without extension
  float aniRate = 0.1f;                 // s per frame
  eng::VoidEvent OnFinish;
  int curIndex = 0;  // next frame to show

  void PlayAnimation();

  static void Bind(eng::TypeBuilder<FrameAnimation>& b);

 private:
  void FrameStep();
};
