/*
 * Registers the EADType enum and the SDK layer's component types with the type registry.
 */
#include "sdk/SdkRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "sdk/AdmobSDK.hpp"
#include "sdk/GdtSDK.hpp"
#include "sdk/PeltoFcm.hpp"
#include "sdk/PeltoSDK.hpp"
#include "sdk/SDKManager.hpp"
#include "sdk/SDKManagerV2.hpp"
#include "sdk/SponsorAdService.hpp"
#include "sdk/SponsorClipUI.hpp"
#include "sdk/TapAdn.hpp"
#include "sdk/TapFcm.hpp"
#include "sdk/TapSDK.hpp"
#include "sdk/TopOnInter.hpp"
#include "sdk/TopOnRewardVideo.hpp"
#include "sdk/TopOnSDK.hpp"

void RegisterSdkComponents(eng::TypeRegistry& r) {
  // SDKManager binds fields of this enum type: bannerAdType and the ad queues.
  r.RegisterEnum<EADType>();

  // Each string is the type's name in the registry and matches its class name. A new component of
  // this layer needs its own line here; GdtSDK has one although its Bind adds nothing.
  r.Register<SDKManagerV2>("SDKManagerV2");
  r.Register<SDKManager>("SDKManager");
  r.Register<TopOnSDK>("TopOnSDK");
  r.Register<TopOnRewardVideo>("TopOnRewardVideo");
  r.Register<TopOnInter>("TopOnInter");
  r.Register<AdmobSDK>("AdmobSDK");
  r.Register<TapAdn>("TapAdn");
  r.Register<GdtSDK>("GdtSDK");
  r.Register<PeltoSDK>("PeltoSDK");
  r.Register<PeltoFcm>("PeltoFcm");
  r.Register<TapSDK>("TapSDK");
  r.Register<TapFcm>("TapFcm");
  r.Register<SponsorAdService>("SponsorAdService");
  r.Register<SponsorClipUI>("SponsorClipUI", "BasePanelUI");
}
