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

  // `samples` are interleaved stereo frames at `frequency` frames per second.
  AudioClip(std::string path, std::vector<int16_t> samples, int frequency);

  // Decodes an ogg or wav file into the open device's format. Needs an open device; returns
  // null (and logs the path and reason) when the file is missing or unreadable.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  const std::string& Path() const { return m_Path; }
  std::span<const int16_t> Samples() const { return m_Samples; }
  size_t Frames() const { return m_Samples.size() / kChannels; }
  int Frequency() const { return m_Frequency; }
  // Seconds at pitch 1.
  double Length() const;

 private:
  std::string m_Path;
  std::vector<int16_t> m_Samples;
  int m_Frequency;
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
