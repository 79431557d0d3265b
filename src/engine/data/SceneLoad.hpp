#pragma once
// A scene being read and parsed off the main thread. Its switch waits until activation is
// allowed; the start-up scene holds it back while the splash plays.
#include <atomic>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <thread>

namespace eng {

class SceneLoad {
 public:
  explicit SceneLoad(std::string name);
  ~SceneLoad();

  const std::string& Name() const { return name_; }
  // 0..0.9 while reading, 0.9 when ready and held back, 1 once the scene is in place.
  float Progress() const;
  bool IsDone() const { return done_; }
  bool allowSceneActivation = false;

 private:
  friend class Engine;
  bool Ready() const { return parsed_.load(); }
  std::string name_;
  std::shared_ptr<const nlohmann::json> json_;
  std::string error_;
  std::atomic<bool> parsed_{false};
  bool done_ = false;
  std::thread worker_;
};

}  // namespace eng
