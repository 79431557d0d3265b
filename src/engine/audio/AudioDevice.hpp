#pragma once
// The sound output: SDL audio plus the mixer, and the mixer channels that voices borrow while
// they play. When the device cannot open, the game runs silent: every call still works and
// simply produces no sound.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioClip;

struct AudioSettings {
  int frequency = 44100;  // output frames per second
  int mixerChannels = 32;
  // SDL audio driver to use; empty leaves the choice to SDL (and SDL_AUDIODRIVER).
  std::string driver;
};

// A voice's claim on one mixer channel. It reads as gone once the channel has been taken back
// (sound ended and reused, stopped, or the device shut down).
struct AudioChannelHandle {
  int index = -1;
  uint32_t generation = 0;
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
  // Output frames per second; 0 while silent.
  static int Frequency();
  // Channels claimed by a sound that is still going.
  static int BusyChannels();

  // Used by AudioVoice. Start claims a free channel and plays `clip` on it from the beginning;
  // it returns a dead handle when silent or when every channel is busy (logged). `volume` is
  // 0..128, the mixer's scale.
  static AudioChannelHandle Start(std::shared_ptr<const AudioClip> clip, bool loop, float pitch, int volume);
  // True while the handle's sound is still going; a sound that has ended frees its channel here.
  static bool IsActive(AudioChannelHandle handle);
  static void Halt(AudioChannelHandle handle);
  static void SetVolume(AudioChannelHandle handle, int volume);
  static void SetPitch(AudioChannelHandle handle, float pitch);
  static void SetLoop(AudioChannelHandle handle, bool loop);

 private:
  // Our side of an opened mixer: channel table and carrier chunk.
  static bool OpenChannels(const AudioSettings& settings);
};

}  // namespace eng
