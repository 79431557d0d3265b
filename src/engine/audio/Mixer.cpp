#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <limits>
#include <thread>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/audio/detail/AudioStream.hpp"
#include "engine/audio/detail/Resample.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

constexpr size_t kBlockFrames = 1024;  // Mix works through a longer buffer in pieces this long

// Counts claims over the whole program, so a handle from an earlier mixer never matches.
std::atomic<uint32_t> g_Claims{0};

// The game thread's side of a hand-over: Mix leaves a slot within its share of one buffer.
void WaitWhile(const std::atomic<bool>& flag) {
  while (flag.load()) std::this_thread::yield();
}

}  // namespace

// Who may touch a slot's sound: the game thread while `playing` is false and Mix is not inside
// the slot (`busy`), Mix while `playing` is true. Mix raises `busy` before it looks at `playing`
// and the game thread lowers `playing` before it looks at `busy` (both sequentially consistent),
// so one of them always sees the other: a halt either finds Mix out of the slot or waits for it
// to finish this slot's share of one buffer.
struct Mixer::Slot {
  std::shared_ptr<const AudioClip> clip;
  std::unique_ptr<AudioStream> stream;
  double position = 0.0;  // source frames
  std::atomic<bool> playing{false};
  std::atomic<bool> busy{false};
  // Set by Mix when a one-shot runs out; read by the game thread at any time.
  std::atomic<bool> ended{false};
  std::atomic<int> volume{kMaxVolume};
  std::atomic<float> pitch{1.0f};
  std::atomic<bool> loop{false};
  // Game thread only.
  bool claimed = false;
  uint32_t generation = 0;  // of the current claim
};

Mixer::Mixer(int channels, int frequency)
    : m_Frequency(frequency), m_Voice(kBlockFrames * kChannels), m_Sum(kBlockFrames * kChannels) {
  Reset(channels);
}

Mixer::~Mixer() = default;

void Mixer::Reset(int channels) {
  std::vector<std::unique_ptr<Slot>> fresh(static_cast<size_t>(std::max(channels, 0)));
  for (auto& slot : fresh) slot = std::make_unique<Slot>();
  // The same hand-over as a slot's, for the whole table: Mix plays silence meanwhile.
  m_Paused.store(true);
  WaitWhile(m_Mixing);
  std::swap(fresh, m_Slots);
  m_Paused.store(false);
  // The old slots, with their clips and streams, are freed here.
}

Mixer::Slot* Mixer::Resolve(AudioChannelHandle handle) {
  if (handle.index < 0 || handle.index >= ChannelCount()) return nullptr;
  Slot& slot = *m_Slots[static_cast<size_t>(handle.index)];
  return slot.claimed && slot.generation == handle.generation ? &slot : nullptr;
}

bool Mixer::Finished(const Slot& slot) const {
  return !slot.claimed || slot.ended.load(std::memory_order_acquire);
}

void Mixer::Release(Slot& slot) {
  slot.playing.store(false);
  WaitWhile(slot.busy);
  slot.clip.reset();
  slot.stream.reset();
  slot.claimed = false;
}

AudioChannelHandle Mixer::Start(std::shared_ptr<const AudioClip> clip, bool loop, float pitch, int volume) {
  if (clip == nullptr) return {};
  int index = -1;
  for (int i = 0; i < ChannelCount() && index < 0; ++i)
    if (Finished(*m_Slots[static_cast<size_t>(i)])) index = i;
  if (index < 0) {
    Log::ErrorS("audio: all ", ChannelCount(), " channels busy; dropped ", clip->Path());
    return {};
  }
  Slot& slot = *m_Slots[static_cast<size_t>(index)];
  Release(slot);
  std::unique_ptr<AudioStream> stream;
  if (clip->IsStreamed()) {
    stream = AudioStream::Open(clip->Path(), m_Frequency);
    if (!stream) {
      Log::ErrorS("audio: cannot stream ", clip->Path());
      return {};
    }
  }
  slot.volume.store(std::clamp(volume, 0, kMaxVolume));
  slot.pitch.store(pitch);
  slot.loop.store(loop);
  slot.ended.store(false);
  slot.clip = std::move(clip);
  slot.stream = std::move(stream);
  slot.position = 0.0;
  slot.playing.store(true);  // Mix may take the slot from here on
  slot.claimed = true;
  slot.generation = ++g_Claims;
  return {index, slot.generation};
}

bool Mixer::IsActive(AudioChannelHandle handle) {
  Slot* slot = Resolve(handle);
  if (slot == nullptr) return false;
  if (!Finished(*slot)) return true;
  Release(*slot);
  return false;
}

void Mixer::Halt(AudioChannelHandle handle) {
  if (Slot* slot = Resolve(handle)) Release(*slot);
}

void Mixer::HaltAll() {
  for (auto& slot : m_Slots)
    if (slot->claimed) Release(*slot);
}

void Mixer::SetVolume(AudioChannelHandle handle, int volume) {
  if (Slot* slot = Resolve(handle)) slot->volume.store(std::clamp(volume, 0, kMaxVolume));
}

void Mixer::SetPitch(AudioChannelHandle handle, float pitch) {
  if (Slot* slot = Resolve(handle)) slot->pitch.store(pitch);
}

void Mixer::SetLoop(AudioChannelHandle handle, bool loop) {
  if (Slot* slot = Resolve(handle)) slot->loop.store(loop);
}

void Mixer::SetMasterVolume(int volume) {
  m_MasterVolume.store(std::clamp(volume, 0, kMaxVolume));
}

int Mixer::ChannelVolume(int index) const {
  if (index < 0 || index >= ChannelCount()) return -1;
  return m_Slots[static_cast<size_t>(index)]->volume.load();
}

int Mixer::BusyChannels() const {
  return static_cast<int>(
      std::count_if(m_Slots.begin(), m_Slots.end(), [this](const auto& slot) { return !Finished(*slot); }));
}

void Mixer::Mix(std::span<int16_t> out) {
  m_Mixing.store(true);
  if (m_Paused.load()) {
    std::fill(out.begin(), out.end(), int16_t{0});
  } else {
    const size_t block = kBlockFrames * kChannels;
    for (size_t at = 0; at < out.size(); at += block) MixBlock(out.subspan(at, std::min(block, out.size() - at)));
  }
  m_Mixing.store(false, std::memory_order_release);
}

void Mixer::MixBlock(std::span<int16_t> out) {
  const size_t frames = out.size() / kChannels;
  const std::span<int16_t> voice(m_Voice.data(), frames * kChannels);
  const std::span<int32_t> sum(m_Sum.data(), frames * kChannels);
  std::fill(sum.begin(), sum.end(), 0);
  const int master = m_MasterVolume.load(std::memory_order_relaxed);
  for (auto& owned : m_Slots) {
    Slot& slot = *owned;
    slot.busy.store(true);
    if (!slot.playing.load() || slot.ended.load(std::memory_order_relaxed)) {
      slot.busy.store(false, std::memory_order_release);
      continue;
    }
    const double pitch = slot.pitch.load(std::memory_order_relaxed);
    const bool loop = slot.loop.load(std::memory_order_relaxed);
    // A muted channel still runs on, so unmuting resumes where the sound has got to.
    const size_t produced =
        slot.stream ? slot.stream->Fill(pitch, loop, voice)
                    : ResampleInto(slot.clip->Samples(), AudioClip::kChannels,
                                   pitch * slot.clip->Frequency() / m_Frequency, loop, slot.position, voice);
    if (produced < frames) slot.ended.store(true, std::memory_order_release);
    slot.busy.store(false, std::memory_order_release);
    // The same scale as SDL's own mixing: sample * volume / 128, rounded toward zero.
    const int32_t volume = slot.volume.load(std::memory_order_relaxed) * master / kMaxVolume;
    if (volume == 0) continue;
    for (size_t i = 0; i < produced * kChannels; ++i) sum[i] += voice[i] * volume / kMaxVolume;
  }
  // Saturate: loud sounds together clip at full scale instead of wrapping round.
  for (size_t i = 0; i < sum.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
  // An odd sample count leaves half a frame over: silence.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(sum.size()), out.end(), int16_t{0});
}

}  // namespace eng
