#pragma once
// Our own mediation ad SDK, standing in for the outside one the ad adapters were written against:
// initialise, load and has-ready per placement, show, and per-format events. It serves house
// sponsor clips. Like the SDKs it replaces it reports from a thread of its own, so whoever
// listens must bring the report onto the frame loop (sdk/FrameLoop.hpp) before touching the game.
//
// Time is the game's clock, fed by the frame loop (AdvanceClock), so a load delay of 1.5 s means
// 1.5 s of game time in a headless run too. AdvanceClock waits until the SDK's thread has sent
// every report due by then: a report is always posted before the next frame begins.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace sponsor {

enum class Format { RewardVideo, Interstitial };

enum class Event {
  Loaded, LoadFailed, SourceAttempt, SourceFilled, SourceFailed, BiddingAttempt, BiddingFilled,
  BiddingFailed, Clicked,
  // reward video
  VideoStart, VideoEnd, VideoClosed, Reward, AgainPlayStart, AgainPlayEnd, AgainPlayFail,
  AgainPlayClicked, AgainReward,
  // interstitial
  Shown, ShowFailed, Closed, InterVideoStart, InterVideoEnd, InterVideoFailed,
};

struct AdInfo {
  std::string placementId;
  int errorCode = 0;
  std::string errorMessage;
  std::string details;  // "placement=... network=house"
};

using Listener = std::function<void(Event, const AdInfo&)>;
using Extras = std::map<std::string, std::string>;

// Shows the clip. Called on the thread that asked for the show (the main thread); it answers
// with ClipFinished (watched to the end) and ClipClosed.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Present(Format format, const std::string& placementId, double clipSeconds) = 0;
};

struct Settings {
  double fillRate = 1.0;    // 0..1, chance that a load fills
  double loadDelay = 1.0;   // seconds of game time from load to filled (or failed)
  double clipLength = 5.0;  // seconds the sponsor clip runs before it can be closed
};

// Data-consent levels and location codes, as the SDK reports them.
enum class Consent { Personalized = 0, Nonpersonalized = 1, Unknown = 2 };
inline constexpr int kLocationInEu = 1;
inline constexpr int kLocationOutsideEu = 2;
inline constexpr int kErrorNoFill = 4001;
inline constexpr int kErrorNotReady = 4002;

class SponsorAds {
 public:
  static SponsorAds& Get();
  ~SponsorAds();

  void Configure(const Settings& s);
  Settings CurrentSettings() const;
  void SetPresenter(Presenter* presenter);  // main thread; null: clips run unseen

  // Tags and switches; stored only (a house SDK has no reports to send them with).
  void SetChannel(const std::string& channel);
  void SetSubChannel(const std::string& subChannel);
  void SetCustomData(const Extras& data);
  void SetDebugLog(bool on);
  std::string Channel() const;
  Consent ConsentLevel() const { return Consent::Unknown; }
  bool IsEuTraffic() const { return false; }
  void GetUserLocation(std::function<void(int code)> listener);
  void ShowConsentDialog() {}
  void SetDownloadListener(std::function<void(const std::string& report, const std::string& details)> l);

  // Reports success or a failure message on the SDK's thread. Without an app id and key the SDK
  // cannot join an account; it says so and serves house clips only.
  void Init(const std::string& appId, const std::string& appKey, std::function<void(bool ok, std::string msg)> done);

  // A load while one is loading or ready changes nothing.
  void Load(Format format, const std::string& placementId, const Extras& extras);
  bool HasReady(Format format, const std::string& placementId) const;
  void Show(Format format, const std::string& placementId);

  // Listeners are called on the SDK's thread. Unsubscribe waits for a report being delivered to
  // finish, so a listener never runs after it returns.
  int Subscribe(Format format, Listener listener);
  void Unsubscribe(int id);

  // From the presenter (main thread).
  void ClipFinished(Format format, const std::string& placementId);
  void ClipClosed(Format format, const std::string& placementId, bool watchedToEnd);

  // Main thread, once per frame: game time now. Returns after every report due is sent.
  void AdvanceClock(double now);
  double Clock() const;
  // Show requests so far, ready or not (tests count the interstitial cadence with it).
  int ShowRequests(Format format) const;

  // Forget placements, listeners and queued reports (tests start from a clean SDK).
  void Reset();

 private:
  SponsorAds();
  struct Job {
    double due;
    uint64_t seq;
    std::function<void()> run;
  };
  struct Placement {
    bool loading = false;
    bool ready = false;
    bool showing = false;
  };
  void Schedule(double delay, std::function<void()> run);  // mutex_ held
  void Emit(Format format, Event event, const AdInfo& info);  // SDK thread
  void Worker();
  Placement& PlacementOf(Format format, const std::string& id);  // mutex_ held
  static AdInfo InfoFor(const std::string& placementId);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::recursive_mutex dispatch_;  // held while listeners run; Unsubscribe takes it
  std::vector<Job> jobs_;
  uint64_t nextSeq_ = 0;
  bool running_ = false;  // the worker is running a job
  bool stop_ = false;
  double clock_ = 0;
  Settings settings_;
  std::mt19937 rng_{20240601u};
  std::map<std::pair<Format, std::string>, Placement> placements_;
  std::map<int, std::pair<Format, Listener>> listeners_;
  std::map<Format, int> showRequests_;
  int nextListener_ = 1;
  Presenter* presenter_ = nullptr;
  std::string channel_, subChannel_;
  Extras customData_;
  bool debugLog_ = false;
  std::function<void(const std::string&, const std::string&)> downloadListener_;
  std::thread worker_;
};

}  // namespace sponsor
