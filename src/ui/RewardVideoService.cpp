/*
 * Reaches the scene's mediator in two ways: through the RewardVideoService interface when a
 * callback must be passed, and by operation name when nothing must.
 */
#include "ui/RewardVideoService.hpp"

#include "engine/scene/Component.hpp"
#include "engine/services/Log.hpp"
#include "game/SceneCall.hpp"

namespace {
constexpr const char* kMediator = "SDKManagerV2";
}

void ShowRewardVideo(std::function<void()> onReward, bool notUseThanks) {
  eng::Component* mediator = FindSceneComponent(kMediator);
  // A null mediator casts to null, so a missing component and one without the interface share the
  // branch below; only the log text differs.
  auto* service = dynamic_cast<RewardVideoService*>(mediator);
  if (!service) {
    eng::Log::ErrorS(kMediator, mediator ? " cannot show reward videos" : " missing",
                     ": ShowRewardVideo skipped, no reward");
    return;
  }
  service->ShowRewardVideo(std::move(onReward), notUseThanks);
}

void LoadRewardVideo() {
  CallOp(FindSceneComponent(kMediator), "LoadRewardVideo", std::monostate{}, kMediator);
}
