/*
 * Plays the three sounds of one EventPlaySound component, each through its own method, and checks
 * that each is heard once, unlooped and at full volume.
 */
#include <nlohmann/json.hpp>

#include "scripting/EventPlaySound.hpp"
#include "support/events_fixture.hpp"

using nlohmann::json;

namespace {

class SoundEvent : public levelfix::LevelTest {};

TEST_F(SoundEvent, EachPlayUsesItsOwnSoundOnceAtFullVolume) {
  eng::Node* root = Level({{"name", "L"},
                           {"components",
                            {{{"type", "EventPlaySound"},
                              {"soundType", "KnockDoor"},
                              {"sound2Type", "BoxBroken"},
                              {"sound3Type", "Bird"}}}}});
  Frames(1);
  auto* ev = Comp<EventPlaySound>(root, "");
  // Every channel starts out looping at volume 0.3, so a play that set nothing but the clip would
  // fail the checks below whichever channel it took.
  for (auto& ch : SoundManager::Instance()->audioChannels) {  // what an earlier sound left
    ch->SetLoop(true);
    ch->SetVolume(0.3f);
  }
  struct Step {
    void (EventPlaySound::*play)();
    const char* sound;
  };
  for (const Step& s : {Step{&EventPlaySound::Play2, "BoxBroken"}, Step{&EventPlaySound::Play, "KnockDoor"},
                        Step{&EventPlaySound::Play3, "Bird"}}) {
    (ev->*s.play)();
    EXPECT_EQ(SoundCount(s.sound), 1) << s.sound;
    // The sound's channel is found by its clip name, which carries a "Sound/" prefix. Channels
    // with other clips are skipped, as they may still hold the looping 0.3 set above.
    for (auto& ch : SoundManager::Instance()->audioChannels)
      if (ch->ClipName() == std::string("Sound/") + s.sound) {
        EXPECT_FALSE(ch->Loop());
        EXPECT_FLOAT_EQ(ch->Volume(), 1);
      }
  }
}

}  // namespace
