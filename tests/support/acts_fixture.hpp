#pragma once
// Shared pieces for the act tests: an engine per test, frames of 0.05 s, a leaf that finishes a
// set time after it starts, and a journal of plays, stops and finish reports with their times.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acts/Act.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"

namespace actstest {

struct Entry {
  std::string what;  // "A.play", "A.stop", "root.done"
  double at;         // seconds of game time
};

class ActTest : public ::testing::Test {
 public:
  void Note(const std::string& what) { journal_.push_back({what, eng::Time::Now()}); }

 protected:
  void SetUp() override { eng::Log::ClearRecent(); }

  std::vector<std::string> Whats() const {
    std::vector<std::string> out;
    for (auto& e : journal_) out.push_back(e.what);
    return out;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : journal_) n += e.what == what;
    return n;
  }
  double TimeOf(const std::string& what) const {
    for (auto& e : journal_)
      if (e.what == what) return e.at;
    return -1;
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine_.Frame(kFrame);
  }
  // Journals the finish reports of `act` as "<name>.done".
  void Watch(Act& act, const std::string& name) {
    act.SetFinishCallBack([this, name](Act*) { Note(name + ".done"); });
  }

  static constexpr double kFrame = 0.05;  // seconds
  eng::Engine engine_;
  std::vector<Entry> journal_;
};

// A leaf that finishes `duration` seconds after it starts playing, unless stopped.
class TimedAct : public Act {
 public:
  TimedAct(ActTest* test, std::string name, float duration, float delay = 0)
      : test_(test), name_(std::move(name)), duration_(duration) {
    SetDely(delay);
  }
  void Play() override {
    Act::Play();
    Journal(name_ + ".play");
    run_ = eng::Engine::Get().Timers().After(this, duration_, [this] { Finish(); });
  }
  void Stop() override {
    run_.Cancel();
    Journal(name_ + ".stop");
    Act::Stop();
  }

 private:
  void Journal(const std::string& what);
  ActTest* test_;
  std::string name_;
  float duration_;
  eng::TimerHandle run_;
};

inline void TimedAct::Journal(const std::string& what) {
  test_->Note(what);
}

}  // namespace actstest
