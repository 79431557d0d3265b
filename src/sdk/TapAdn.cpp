/*
 * Copies the ad network's ids from the settings record into the adapter and registers them, except
 * mediaKey, by name.
 */
#include "sdk/TapAdn.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "sdk/SDKManagerV2.hpp"

void TapAdn::InitId() {
  SDKManagerV2* manager = SDKManagerV2::Instance();
  // Without a manager the fields keep their current values, zero or empty if nothing has filled
  // them.
  if (!manager) return;
  const SDKDataV2& d = manager->SdkData();
  clientId = d.tapClientId;
  mediaId = d.tapAdnMediaId;
  mediaName = d.appName;
  mediaKey = d.tapAdnMediaKey;
  rewardId = d.tapAdnRewardId;
  interId = d.tapAdnInterId;
  splashId = d.tapAdnSplashId;
}

void TapAdn::Bind(eng::TypeBuilder<TapAdn>& b) {
  b.Property("mediaId", &TapAdn::mediaId)
      .Property("mediaName", &TapAdn::mediaName)
      .Property("clientId", &TapAdn::clientId)
      .Property("rewardId", &TapAdn::rewardId)
      .Property("interId", &TapAdn::interId)
      .Property("splashId", &TapAdn::splashId)
      .Op("Init", &TapAdn::Init)
      .Op("InitId", &TapAdn::InitId);
}
