/*
 * Runs a queue of timed jobs on one worker thread to play the part of an ad network. Requests such
 * as Load, Show and the clip callbacks change the placement flags under mutex_ and queue a job;
 * the worker takes a job once clock_ reaches its due time, and event jobs call Emit, which passes
 * the event to the listeners of that format. AdvanceClock moves the clock and blocks until the
 * worker has caught up. Where both locks are needed, dispatch_ is taken before mutex_; the reverse
 * order could deadlock.
 */
#include "sdk/SponsorAds.hpp"

#include <algorithm>

namespace sponsor {

SponsorAds& SponsorAds::Get() {
  static SponsorAds sdk;
  return sdk;
}

// worker_ is the last member declared, so the mutex, the queue and the flags exist before the
// thread starts to use them.
SponsorAds::SponsorAds() : worker_([this] { Worker(); }) {}

SponsorAds::~SponsorAds() {
  {
    // stop_ changes under the mutex so the worker can't miss it between its check and its wait.
    // Jobs already due still run; later ones are dropped.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Load reads the delay and Show the clip length when called, but the fill rate is read when a load
// comes due, so a new rate affects loads already waiting.
void SponsorAds::Configure(const Settings& s) {
  std::lock_guard lock(mutex_);
  settings_ = s;
  settings_.fillRate = std::clamp(s.fillRate, 0.0, 1.0);
  settings_.loadDelay = std::max(0.0, s.loadDelay);
  settings_.clipLength = std::max(0.0, s.clipLength);
}

Settings SponsorAds::CurrentSettings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void SponsorAds::SetPresenter(Presenter* presenter) { presenter_ = presenter; }

void SponsorAds::SetChannel(const std::string& channel) {
  std::lock_guard lock(mutex_);
  channel_ = channel;
}
void SponsorAds::SetSubChannel(const std::string& subChannel) {
  std::lock_guard lock(mutex_);
  subChannel_ = subChannel;
}
void SponsorAds::SetCustomData(const Extras& data) {
  std::lock_guard lock(mutex_);
  customData_ = data;
}
void SponsorAds::SetDebugLog(bool on) {
  std::lock_guard lock(mutex_);
  debugLog_ = on;
}
std::string SponsorAds::Channel() const {
  std::lock_guard lock(mutex_);
  return channel_;
}

void SponsorAds::SetDownloadListener(std::function<void(const std::string&, const std::string&)> l) {
  std::lock_guard lock(mutex_);
  downloadListener_ = std::move(l);  // house clips start no downloads
}

void SponsorAds::GetUserLocation(std::function<void(int code)> listener) {
  std::lock_guard lock(mutex_);
  Schedule(0, [listener = std::move(listener)] {
    if (listener) listener(kLocationOutsideEu);
  });
}

void SponsorAds::Init(const std::string& appId, const std::string& appKey,
                      std::function<void(bool, std::string)> done) {
  const bool joined = !appId.empty() && !appKey.empty();
  std::lock_guard lock(mutex_);
  Schedule(0, [done = std::move(done), joined] {
    if (!done) return;
    if (joined) done(true, "");
    else done(false, "no app id or app key set; serving house sponsor clips only");
  });
}

AdInfo SponsorAds::InfoFor(const std::string& placementId) {
  AdInfo info;
  info.placementId = placementId;
  info.details = "placement=" + placementId + " network=house";
  return info;
}

SponsorAds::Placement& SponsorAds::PlacementOf(Format format, const std::string& id) {
  return placements_[{format, id}];
}

void SponsorAds::Load(Format format, const std::string& placementId, const Extras&) {
  std::lock_guard lock(mutex_);
  Placement& p = PlacementOf(format, placementId);
  if (p.loading || p.ready) return;
  p.loading = true;
  // With the clock at 10 and a delay of 1.5, SourceAttempt is due at 10 and the outcome at 11.5.
  Schedule(0, [this, format, placementId] { Emit(format, Event::SourceAttempt, InfoFor(placementId)); });
  Schedule(settings_.loadDelay, [this, format, placementId] {
    bool filled;
    {
      // The lock ends before Emit, which locks the same non-recursive mutex.
      std::lock_guard inner(mutex_);
      Placement& q = PlacementOf(format, placementId);
      // The draw lies in [0, 1) and the test is strict, so a rate of 0 never fills and 1 always
      // does.
      filled = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < settings_.fillRate;
      q.loading = false;
      q.ready = filled;
    }
    AdInfo info = InfoFor(placementId);
    if (filled) {
      Emit(format, Event::SourceFilled, info);
      Emit(format, Event::Loaded, info);
    } else {
      info.errorCode = kErrorNoFill;
      info.errorMessage = "no fill";
      Emit(format, Event::SourceFailed, info);
      Emit(format, Event::LoadFailed, info);
    }
  });
}

bool SponsorAds::HasReady(Format format, const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = placements_.find({format, placementId});
  return it != placements_.end() && it->second.ready;
}

void SponsorAds::Show(Format format, const std::string& placementId) {
  double clip;
  {
    std::lock_guard lock(mutex_);
    ++showRequests_[format];
    Placement& p = PlacementOf(format, placementId);
    if (!p.ready || p.showing) {
      if (format == Format::RewardVideo) return;  // the caller asks HasReady first
      Schedule(0, [this, format, placementId] {
        AdInfo info = InfoFor(placementId);
        info.errorCode = kErrorNotReady;
        info.errorMessage = "no ad ready";
        Emit(format, Event::ShowFailed, info);
      });
      return;
    }
    // Showing uses up the fill: the next Show needs a new Load, and is refused until ClipClosed
    // clears showing.
    p.ready = false;
    p.showing = true;
    clip = settings_.clipLength;
    Schedule(0, [this, format, placementId] {
      if (format == Format::Interstitial) Emit(format, Event::Shown, InfoFor(placementId));
      Emit(format, format == Format::Interstitial ? Event::InterVideoStart : Event::VideoStart, InfoFor(placementId));
    });
  }
  // mutex_ is free by now because a clip of zero length makes the presenter call ClipFinished from
  // inside Present, and that locks it again.
  if (presenter_) {
    presenter_->Present(format, placementId, clip);
  } else {
    // Nobody to show it: the clip runs unseen for its length and closes itself.
    std::lock_guard lock(mutex_);
    Schedule(clip, [this, format, placementId] {
      ClipFinished(format, placementId);
      ClipClosed(format, placementId, true);
    });
  }
}

void SponsorAds::ClipFinished(Format format, const std::string& placementId) {
  std::lock_guard lock(mutex_);
  Schedule(0, [this, format, placementId] {
    if (format == Format::Interstitial) {
      Emit(format, Event::InterVideoEnd, InfoFor(placementId));
    } else {
      Emit(format, Event::VideoEnd, InfoFor(placementId));
      Emit(format, Event::Reward, InfoFor(placementId));
    }
  });
}

void SponsorAds::ClipClosed(Format format, const std::string& placementId, bool watchedToEnd) {
  std::lock_guard lock(mutex_);
  PlacementOf(format, placementId).showing = false;
  Schedule(0, [this, format, placementId, watchedToEnd] {
    AdInfo info = InfoFor(placementId);
    if (!watchedToEnd) info.details += " closedEarly=1";
    Emit(format, format == Format::Interstitial ? Event::Closed : Event::VideoClosed, info);
  });
}

int SponsorAds::Subscribe(Format format, Listener listener) {
  std::lock_guard dispatch(dispatch_);
  std::lock_guard lock(mutex_);
  const int id = nextListener_++;
  listeners_[id] = {format, std::move(listener)};
  return id;
}

void SponsorAds::Unsubscribe(int id) {
  std::lock_guard dispatch(dispatch_);
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

void SponsorAds::Schedule(double delay, std::function<void()> run) {
  jobs_.push_back(Job{clock_ + delay, nextSeq_++, std::move(run)});
  wake_.notify_all();
}

void SponsorAds::Emit(Format format, Event event, const AdInfo& info) {
  // Held through the calls so Unsubscribe can wait for them; recursive, so a listener may
  // subscribe or unsubscribe from inside its call. The listeners are copied so they run without
  // mutex_ and can call Load or Show.
  std::lock_guard dispatch(dispatch_);
  std::vector<Listener> targets;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, entry] : listeners_)
      if (entry.first == format) targets.push_back(entry.second);
  }
  for (auto& l : targets) l(event, info);
}

void SponsorAds::Worker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Picks the earliest due job, the lower seq on a tie: at clock 5, with jobs due at 3 (seq 7),
    // 3 (seq 4) and 6 (seq 1), it takes seq 4.
    auto due = jobs_.end();
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
      if (it->due > clock_) continue;
      if (due == jobs_.end() || it->due < due->due || (it->due == due->due && it->seq < due->seq)) due = it;
    }
    if (due == jobs_.end()) {
      if (stop_) return;
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    Job job = std::move(*due);
    jobs_.erase(due);
    running_ = true;
    // Jobs lock mutex_ themselves, so it must be released; running_ tells AdvanceClock that the
    // removed job isn't finished.
    lock.unlock();
    job.run();
    lock.lock();
    running_ = false;
  }
}


void SponsorAds::AdvanceClock(double now) {
  std::unique_lock lock(mutex_);
  clock_ = std::max(clock_, now);
  // A job may queue others with no delay; they are due at once, so the wait covers them too. A
  // listener must not call AdvanceClock: its own job keeps running_ true and the wait would never
  // end.
  const auto settled = [this] {
    if (running_) return false;
    for (const Job& j : jobs_)
      if (j.due <= clock_) return false;
    return true;
  };
  // Most frames nothing is due: the SDK's thread would wake only to find that out, and the
  // hand-over both ways cost more than the rest of a menu frame.
  if (settled()) return;
  wake_.notify_all();
  idle_.wait(lock, settled);
}

int SponsorAds::ShowRequests(Format format) const {
  std::lock_guard lock(mutex_);
  auto it = showRequests_.find(format);
  return it == showRequests_.end() ? 0 : it->second;
}

double SponsorAds::Clock() const {
  std::lock_guard lock(mutex_);
  return clock_;
}

void SponsorAds::Reset() {
  // Lets due jobs finish first, before taking dispatch_, which their Emit needs. nextListener_
  // carries on, so an id from before the reset can't remove a new listener.
  AdvanceClock(Clock());
  std::lock_guard dispatch(dispatch_);
  std::lock_guard lock(mutex_);
  jobs_.clear();
  clock_ = 0;  // a new engine starts its clock again
  placements_.clear();
  listeners_.clear();
  showRequests_.clear();
  presenter_ = nullptr;
  settings_ = Settings{};
  rng_.seed(20240601u);
  channel_.clear();
  subChannel_.clear();
  customData_.clear();
  downloadListener_ = nullptr;
}

}  // namespace sponsor
