#pragma once
// Sound captions: with the player's "sound cues" option on, a sound that carries a clue (a knock,
// breaking glass, a padlock, the wolf, a bird) also shows a short caption on a dark plate near
// where it came from (at the top of the screen when it has no place), in the current language,
// for `seconds`. Captions are made on first use and reused. On the root canvas's node.
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

class SoundCaptions : public eng::Component {
 public:
  float seconds = 1.6f;   // s of game time a caption stays
  int fontSize = 30;      // canvas units
  float lift = 90.f;      // canvas units above the source

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Whether `sound` carries a clue, and so has a caption ("cue_" + its name).
  static bool HasCaption(const std::string& sound);
  // Shows the caption of `sound` at a world point (or at the top, without one); nothing when the
  // option is off or the sound has no caption.
  void Show(const std::string& sound, const eng::Vec3* where);
  int Shown() const;

  static void Bind(eng::TypeBuilder<SoundCaptions>& b);

 private:
  struct Caption {
    eng::Handle<eng::Node> node;
    double until = 0;
  };
  std::vector<Caption> captions_;
  Caption& Take();
};
