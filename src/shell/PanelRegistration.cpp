/*
 * Makes the shell's panel and button components known to the type registry under fixed names. The
 * panels also name BasePanelUI as their base, and PrivacyHyperText names ClickableText, so those
 * bases have to be registered first.
 */
#include "shell/PanelRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "game/EChannelType.hpp"
#include "game/EGameType.hpp"
#include "shell/GiftCodeManager.hpp"
#include "shell/GiftCodeUI.hpp"
#include "shell/JoinQQ.hpp"
#include "shell/PrivacyUI.hpp"
#include "shell/RateUsPanel.hpp"
#include "shell/VexoGameButton.hpp"
#include "shell/VexoGameItem.hpp"
#include "ui/AdsPanel.hpp"
#include "ui/ETipType.hpp"
#include "ui/MessageAdsUI.hpp"
#include "ui/PrivacyHyperText.hpp"
#include "ui/ScreenShot.hpp"

// The second string, where given, is the base type's registered name; it must match that
// registration letter for letter. Entries without one name no base.
void RegisterShellPanelComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<ETipType>();
  r.Register<PrivacyHyperText>("PrivacyHyperText", "ClickableText");
  r.Register<PrivacyUI>("PrivacyUI", "BasePanelUI");
  r.Register<RateUsPanel>("RateUsPanel", "BasePanelUI");
  r.Register<AdsPanel>("AdsPanel", "BasePanelUI");
  r.Register<MessageAdsUI>("MessageAdsUI", "BasePanelUI");
  r.Register<MessageAdsTweenUI>("MessageAdsTweenUI", "BasePanelUI");
  r.Register<GiftCodeManager>("GiftCodeManager");
  r.Register<GiftCodeUI>("GiftCodeUI", "BasePanelUI");
  r.Register<VexoGameItem>("VexoGameItem");
  r.Register<VexoGameButton>("VexoGameButton");
  r.Register<JoinQQ>("JoinQQ");
  r.Register<ScreenShot>("ScreenShot");
}
