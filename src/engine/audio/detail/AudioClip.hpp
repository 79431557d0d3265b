#pragma once
// A decoded sound: interleaved 16-bit stereo frames at the device's rate, ready to be streamed
// by a voice at any pitch. AudioClips caches them by path so each file is decoded once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kChannels = 2;

  // Clips longer than this are streamed from their file while they play, not kept decoded.
  static constexpr double kStreamSeconds = 8.0;

  // `samples` are interleaved stereo frames at `frequency` frames per second.
  AudioClip(std::string path, std::vector<int16_t> samples, int frequency);
  // A streamed clip: no samples held; each voice decodes `path` as it plays (AudioStream).
  AudioClip(std::string path, double seconds, int frequency);

  // Decodes an ogg or wav file into the open device's format; an ogg longer than
  // kStreamSeconds becomes a streamed clip instead. Needs an open device; returns
  // null (and logs the path and reason) when the file is missing or unreadable.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  const std::string& Path() const { return m_Path; }
  // Empty for a streamed clip.
  std::span<const int16_t> Samples() const { return m_Samples; }
  bool IsStreamed() const { return m_Streamed; }
  // At the device's rate; for a streamed clip as its file states it.
  size_t Frames() const { return m_Streamed ? m_StreamFrames : m_Samples.size() / kChannels; }
  int Frequency() const { return m_Frequency; }
  // Seconds at pitch 1.
  double Length() const;

 private:
  std::string m_Path;
  std::vector<int16_t> m_Samples;
  int m_Frequency;
  bool m_Streamed = false;
  size_t m_StreamFrames = 0;
};

class AudioClips {
 public:
  // The clip for `path`, decoded on first use. A path that failed to load stays null (logged
  // once). With no open device every clip is null and nothing is remembered, so clips asked
  // for before the device opens still load later.
  static std::shared_ptr<const AudioClip> Get(const std::string& path);
  // Drops every cached clip; voices that hold one keep it alive.
  static void Clear();
  static size_t Count();
};

}  // namespace eng
