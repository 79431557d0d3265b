/*
 * Copies the TapTap ad ids out of the settings record and lists the bindable ones with the type
 * registry.
 */
#include "sdk/TapAdn.hpp"

#include "engine/data/TypeRegistry.hpp"

// clientId comes from the same record value that TapSDK takes.
void TapAdn::InitId(const SDKDataV2& d) {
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
      .Property("splashId", &TapAdn::splashId);
}
