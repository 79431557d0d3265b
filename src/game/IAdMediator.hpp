#pragma once
// The ad mediation as the game sees it. The SDK layer above the game implements it (one
// mediator in the scene, surviving scene changes); the flow preloads at every level load and
// shows interstitials by its own countdown, the hint screen asks for rewards.
#include <functional>
#include <string_view>

// Run once per granted reward; there is no failure callback.
using RewardVideoCallBack = std::function<void()>;

class IAdMediator {
 public:
  virtual ~IAdMediator() = default;
  virtual void LoadInterAd() = 0;
  virtual void ShowInterAd() = 0;
  virtual void LoadRewardVideo() = 0;
  // `callback` runs once when the reward is earned (a video watched to the end, or a thanks
  // letter unless `notUseThanks`), and never otherwise.
  virtual void ShowRewardVideo(RewardVideoCallBack callback, bool notUseThanks) = 0;
  // Whether the last ShowRewardVideo put a video or a letter in front of the player; false when
  // it was dropped because nothing was ready, so a screen can say so instead of going quiet.
  virtual bool RewardRequestShown() const { return true; }
};

// The running scene's mediator, for the call named `call`. Without one it writes
// "SDKManagerV2 missing: <call> skipped<note>" and returns null: the game runs on without ads.
IAdMediator* AdMediatorFor(std::string_view call, std::string_view note = "");
