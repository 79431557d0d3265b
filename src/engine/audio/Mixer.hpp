#pragma once
// The channels sounds play on and the sum of them that the sound device plays: each channel
// reads its clip (whole, or streamed from its file) at its own pitch and volume, and the
// channels are added and saturated into 16-bit stereo. The device's thread calls Mix; the game
// thread starts, halts and adjusts channels meanwhile.
//
// Threads: Mix never waits. A halt (or a start, which halts what the channel played) waits at
// most for Mix to finish that one channel's share of the buffer it is making; streams are
// opened and freed on the game thread. Volume, pitch and loop are atomics, heard from the next
// buffer on. One thread at a time calls Mix; one (the game thread) calls the rest.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace eng {

class AudioClip;
class AudioStream;

// A voice's claim on one mixer channel. It reads as gone once the channel has been taken back
// (sound ended and reused, stopped, or the mixer gone).
struct AudioChannelHandle {
  int index = -1;
  uint32_t generation = 0;
};

class Mixer {
 public:
  static constexpr int kChannels = 2;  // output is interleaved stereo
  static constexpr int kMaxVolume = 128;

  Mixer(int channels, int frequency);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Frequency() const { return m_Frequency; }
  int ChannelCount() const { return static_cast<int>(m_Slots.size()); }
  // Halts every channel and makes `channels` of them; handles from before stay dead.
  void Reset(int channels);

  // Game thread. Start claims a free channel and plays `clip` on it from the beginning; it
  // returns a dead handle when every channel is busy (logged) or a streamed clip's file cannot
  // be opened. `volume` is 0..kMaxVolume. A clip at another rate than the mixer's is read
  // at the mixer's rate, so it keeps its length and pitch.
  AudioChannelHandle Start(std::shared_ptr<const AudioClip> clip, bool loop, float pitch, int volume);
  // True while the handle's sound is still going; a sound that has ended frees its channel here.
  bool IsActive(AudioChannelHandle handle);
  // Silent from the next buffer Mix makes.
  void Halt(AudioChannelHandle handle);
  void HaltAll();
  void SetVolume(AudioChannelHandle handle, int volume);
  void SetPitch(AudioChannelHandle handle, float pitch);
  void SetLoop(AudioChannelHandle handle, bool loop);
  // Scales every channel; kMaxVolume (the default) leaves them as they are.
  void SetMasterVolume(int volume);
  // The volume channel `index` plays at (0..kMaxVolume), or -1 for no such channel.
  int ChannelVolume(int index) const;
  // Channels claimed by a sound that is still going.
  int BusyChannels() const;

  // Device thread: fills `out` (interleaved stereo) with the sum of the playing channels.
  void Mix(std::span<int16_t> out);

 private:
  struct Slot;
  Slot* Resolve(AudioChannelHandle handle);
  bool Finished(const Slot& slot) const;
  // Takes the slot's sound away from Mix and frees its clip and stream.
  void Release(Slot& slot);
  void MixBlock(std::span<int16_t> out);

  const int m_Frequency;
  std::vector<std::unique_ptr<Slot>> m_Slots;
  std::atomic<int> m_MasterVolume{kMaxVolume};
  // Reset's hand-over of the whole slot table, like a slot's (see Mixer.cpp).
  std::atomic<bool> m_Mixing{false};
  std::atomic<bool> m_Paused{false};
  // Mix's working buffers, made once so the device's thread never allocates.
  std::vector<int16_t> m_Voice;
  std::vector<int32_t> m_Sum;
};

}  // namespace eng
