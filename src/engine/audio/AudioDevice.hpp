#pragma once
// The sound output: an SDL audio device fed by our Mixer, whose channels voices borrow while
// they play. When the device cannot open, the game runs silent: every call still works and
// simply produces no sound.
#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;

#include "engine/audio/Mixer.hpp"

namespace eng {

class AudioClip;

struct AudioSettings {
  int frequency = 44100;  // output frames per second
  int mixerChannels = 32;
  // SDL audio driver to use; empty leaves the choice to SDL (and SDL_AUDIODRIVER).
  std::string driver;
};

class AudioDevice {
 public:
  // Returns false and logs one line when the device cannot open; the game then runs silent.
  static bool Init(const AudioSettings& settings = {});
  static void Shutdown();
  // The end of the program: every sound stops at once and the output plays silence, but SDL's
  // device is left for the process exit to take. Closing it here would block until SDL has
  // played out two more buffers of that silence (tens of ms at every quit). An Init after
  // this reuses the device when its settings match and closes it properly otherwise.
  static void ShutdownForExit();
  static bool IsOpen();

  // The output going away (unplugged headphones, a stopped sound server) leaves the game
  // running: the device is closed and the mixer goes on at the same pace without it, so sounds
  // end and loops go round as if heard. When an output is there again (SDL says one was added,
  // or a retry every kRetrySeconds finds one) the same mixer plays on it. HandleEvent takes
  // SDL's SDL_AUDIODEVICEREMOVED / SDL_AUDIODEVICEADDED; true if it was one for the output.
  static constexpr double kRetrySeconds = 2.0;
  static bool HandleEvent(const SDL_Event& event);
  // Once a frame with the real seconds since the last: mixes them away while the output is lost.
  static void Update(double seconds);
  static bool IsLost();
  // Holds the output (it is closed, and every sound waits where it was) or lets it go on (the
  // output opens again and the sounds go on); for a minimised game, which is paused and should
  // cost next to nothing.
  static void SetOutputHeld(bool held);
  // Passes HandleEvent the event SDL sends when the output is unplugged (`removed`) or an output
  // is plugged in: SDL's dummy and disk drivers never send them, so tests and the harness feed
  // them here. False if the event was not one for this device's state.
  static bool FeedDeviceEvent(bool removed);
  // SDL's id of the output device, 0 while none is open.
  static uint32_t OutputId();
  // Output frames per second; 0 while silent.
  static int Frequency();
  // Channels claimed by a sound that is still going.
  static int BusyChannels();

  // Used by AudioVoice. Start claims a free channel and plays `clip` on it from the beginning;
  // it returns a dead handle when silent or when every channel is busy (logged). `volume` is
  // 0..Mixer::kMaxVolume.
  static AudioChannelHandle Start(std::shared_ptr<const AudioClip> clip, bool loop, float pitch, int volume);
  // True while the handle's sound is still going; a sound that has ended frees its channel here.
  static bool IsActive(AudioChannelHandle handle);
  static void Halt(AudioChannelHandle handle);
  static void SetVolume(AudioChannelHandle handle, int volume);
  static void SetPitch(AudioChannelHandle handle, float pitch);
  static void SetLoop(AudioChannelHandle handle, bool loop);
  // Scales every sound (0..Mixer::kMaxVolume); full until set.
  static void SetMasterVolume(int volume);
  // The volume mixer channel `index` plays at, or -1 while silent.
  static int ChannelVolume(int index);
};

}  // namespace eng
