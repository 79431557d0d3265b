#pragma once
// Plays one of three chosen sounds once, at full volume.
#include "core/ESound.hpp"
#include "engine/scene/Component.hpp"

class EventPlaySound : public eng::Component {
 public:
  ESound soundType = ESound::None;
  ESound sound2Type = ESound::None;
  ESound sound3Type = ESound::None;

  void Play();
  void Play2();
  void Play3();

  static void Bind(eng::TypeBuilder<EventPlaySound>& b);
};
