/*
 * Loads sound files into clips and keeps them by path. AudioClips::Get consults the cache and
 * calls AudioClip::Load on a miss. Load either makes a streamed clip that holds only its length,
 * for a long ogg, or decodes the whole file with DecodeOgg or DecodeWav, both of which end in
 * ToDeviceFormat. Clips are tied to the device's rate, so the device must be open first, and the
 * cache has to be cleared before a device with another rate is used.
 */
#include "engine/audio/detail/AudioClip.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/detail/AudioStream.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

// Converts a whole sound to the mixer's format: 16-bit stereo at the device's rate. SDL's own
// converter does it (mono is copied to both sides, the rate changed by its band-limited
// resampler), so clips sound as they did when SDL's mixer library loaded them.
bool ToDeviceFormat(const std::string& path, const void* data, size_t bytes, SDL_AudioFormat format, int channels,
                    int rate, std::vector<int16_t>& out) {
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                        AudioClip::kChannels, AudioDevice::Frequency()) < 0) {
    Log::ErrorS("audio: cannot convert clip ", path, ": ", SDL_GetError());
    return false;
  }
  // SDL converts in place, in a buffer len_mult times the input.
  std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(convert.len_mult, 1)));
  // The input sits at the front of the larger buffer, and the converter grows it from there.
  std::memcpy(buffer.data(), data, bytes);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(bytes);
  if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
    Log::ErrorS("audio: cannot convert clip ", path, ": ", SDL_GetError());
    return false;
  }
  // len_cvt is the size really produced, which can be less than the buffer. Mono 16-bit input
  // already at the device's rate goes from 1000 bytes to 2000. With no conversion needed, the
  // input length stands.
  const size_t converted = static_cast<size_t>(convert.needed != 0 ? convert.len_cvt : convert.len);
  out.resize(converted / sizeof(int16_t));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
  // Drops a trailing half frame, so 7 samples become 6 and left and right stay paired.
  out.resize(out.size() - out.size() % AudioClip::kChannels);
  return true;
}

bool DecodeOgg(const std::string& path, std::vector<int16_t>& out) {
  OggVorbis_File file{};
  if (ov_fopen(path.c_str(), &file) != 0) {
    Log::ErrorS("audio: cannot open clip ", path, ": not a readable ogg vorbis file");
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info != nullptr ? info->channels : 0;
  const int rate = info != nullptr ? static_cast<int>(info->rate) : 0;
  std::vector<int16_t> raw;
  std::vector<char> buffer(16384);
  // A file without usable channel or rate information skips the loop and is reported as damaged,
  // after ov_clear has run.
  bool damaged = channels < 1 || rate < 1;
  while (!damaged) {
    int section = 0;
    // Asks for little-endian (0), 2-byte (2), signed (1) samples. The result is a byte count,
    // often less than the buffer holds, so the loop runs until 0 marks the end.
    const long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a lost page: skip it, as the stream does
    if (got < 0) {
      damaged = true;
      break;
    }
    // The old size is the write position for this block: 4096 bytes append 2048 samples.
    const size_t at = raw.size();
    raw.resize(at + static_cast<size_t>(got) / sizeof(int16_t));
    std::memcpy(raw.data() + at, buffer.data(), static_cast<size_t>(got));
  }
  ov_clear(&file);
  // Whatever was decoded before the error is discarded; a clip is never built from part of a
  // damaged file.
  if (damaged) {
    Log::ErrorS("audio: cannot decode clip ", path);
    return false;
  }
  // ov_read was asked for little-endian samples.
  return ToDeviceFormat(path, raw.data(), raw.size() * sizeof(int16_t), AUDIO_S16LSB, channels, rate, out);
}

bool DecodeWav(const std::string& path, std::vector<int16_t>& out) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) {
    Log::ErrorS("audio: cannot open clip ", path, ": ", SDL_GetError());
    return false;
  }
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // The 1 hands the file to SDL, which closes it on failure too, so neither path here closes it.
  if (SDL_LoadWAV_RW(file, 1, &spec, &data, &bytes) == nullptr) {
    Log::ErrorS("audio: cannot decode clip ", path, ": ", SDL_GetError());
    return false;
  }
  const bool ok = ToDeviceFormat(path, data, bytes, spec.format, spec.channels, spec.freq, out);
  // ToDeviceFormat works on its own copy, so SDL's buffer can go whether or not the conversion
  // succeeded.
  SDL_FreeWAV(data);
  return ok;
}
// What the file holds, by its first bytes rather than its name.
bool IsOgg(const std::string& path) {
  char magic[4] = {};
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  // A file that cannot be opened counts as not ogg; DecodeWav then fails to open it as well and
  // logs the reason.
  if (file == nullptr) return false;
  const bool read = SDL_RWread(file, magic, 1, sizeof magic) == sizeof magic;
  SDL_RWclose(file);
  return read && std::memcmp(magic, "OggS", sizeof magic) == 0;
}
}  // namespace

AudioClip::AudioClip(std::string path, std::vector<int16_t> samples, int frequency)
    : m_Path(std::move(path)), m_Samples(std::move(samples)), m_Frequency(frequency) {}

// A streamed clip stores no samples, only its length in frames at the device's rate: 20 seconds at
// 44100 gives 882000. Negative lengths count as 0.
AudioClip::AudioClip(std::string path, double seconds, int frequency)
    : m_Path(std::move(path)),
      m_Frequency(frequency),
      m_Streamed(true),
      m_StreamFrames(static_cast<size_t>(std::max(0.0, seconds) * frequency)) {}

double AudioClip::Length() const {
  return m_Frequency > 0 ? static_cast<double>(Frames()) / m_Frequency : 0.0;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  if (!AudioDevice::IsOpen()) return nullptr;
  AudioStream::Info info;
  // Only a successful probe of an .ogg path can lead to streaming; a short or unprobed file falls
  // through to full decoding. Multiplying by the rate compares durations without dividing by it.
  if (path.ends_with(".ogg") && AudioStream::Probe(path, info) &&
      static_cast<double>(info.frames) > kStreamSeconds * info.rate)
    return std::make_shared<AudioClip>(path, static_cast<double>(info.frames) / info.rate, AudioDevice::Frequency());
  std::vector<int16_t> samples;
  if (!(IsOgg(path) ? DecodeOgg(path, samples) : DecodeWav(path, samples))) return nullptr;
  return std::make_shared<AudioClip>(path, std::move(samples), AudioDevice::Frequency());
}

std::shared_ptr<const AudioClip> AudioClips::Get(const std::string& path) {
  if (!AudioDevice::IsOpen()) return nullptr;
  auto& cache = Cache();
  if (auto found = cache.find(path); found != cache.end()) return found->second;
  std::shared_ptr<const AudioClip> clip = AudioClip::Load(path);
  // Null is stored as well, so a bad path is neither read nor logged again until Clear.
  cache.emplace(path, clip);
  return clip;
}

void AudioClips::Clear() {
  // Failed paths are forgotten too, so the next Get tries them afresh.
  Cache().clear();
}

size_t AudioClips::Count() {
  // Counts cached paths, including those whose load failed.
  return Cache().size();
}

}  // namespace eng
