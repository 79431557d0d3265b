#pragma once
// A burst of stars flying out from the middle of its rectangle and fading: the little party of
// a won level. The stars are made the first time it plays and hidden again when it ends; the
// same pattern every time (no dice), so screenshots of it can be compared.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Node;
}

class UIStarBurst : public eng::Component {
 public:
  std::string starPicture = "UI/Art/UI/Icons/Icon_Star.svg";
  int count = 14;
  float distance = 420.f;  // canvas units the farthest star travels
  float widthScale = 1.f;  // sideways reach over upward reach: a burst round a wide window
  float starSize = 64.f;   // canvas units
  float duration = 1.1f;   // seconds of game time

  void Play();
  bool IsPlaying() const { return playing_; }

  void Update() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<UIStarBurst>& b);

 private:
  void Place(double k);
  void HideStars();
  std::vector<eng::Handle<eng::Node>> stars_;
  bool playing_ = false;
  double started_ = 0;
};
