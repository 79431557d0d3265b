/*
 * Hands the UI types to the type registry in one pass: the EAnchor enum, then the base panel, then
 * the components, each under a string that spells its class name. A type tied to the base panel
 * passes that panel's registered name as a second string; the others pass one string only. Nothing
 * is kept here between calls.
 */
#include "ui/UiRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "ui/BackgroundFitter.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/ButtonDown.hpp"
#include "ui/ButtonPress.hpp"
#include "ui/ChangeLanguagePanel.hpp"
#include "ui/ChapterOpenUI.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/ControlsUI.hpp"
#include "ui/ChapterUIItem.hpp"
#include "ui/CurueItem.hpp"
#include "ui/CuruePanel.hpp"
#include "ui/EAnchor.hpp"
#include "ui/LanguageBtn.hpp"
#include "ui/LevelSelectUI.hpp"
#include "ui/LevelUIItem.hpp"
#include "ui/LoadingPanel.hpp"
#include "ui/MainUI.hpp"
#include "ui/MaskUI.hpp"
#include "ui/MessageBoxUI.hpp"
#include "ui/MessageTipUI.hpp"
#include "ui/OptionsUI.hpp"
#include "ui/PauseUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/ResultUI.hpp"
#include "ui/SettingUI.hpp"
#include "ui/SoundCaptions.hpp"
#include "ui/ThanksUI.hpp"
#include "ui/TipUI.hpp"
#include "ui/TweenPosition.hpp"
#include "ui/UGuiImageShadow.hpp"
#include "ui/UICanvasScaler.hpp"
#include "ui/UILocalText.hpp"
#include "ui/UIManager.hpp"
#include "ui/UIBreathe.hpp"
#include "ui/UIDrift.hpp"
#include "ui/UIShake.hpp"
#include "ui/UIStarBurst.hpp"
#include "ui/UISheepAnim.hpp"

// A new UI component needs its header included above and a line in this function. Names are plain
// strings, so a misspelt base name would still compile.
void RegisterUiPanelComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EAnchor>();

  // Every screen panel names "BasePanelUI" as its base.
  r.Register<BasePanelUI>("BasePanelUI");
  // The menu flow: main menu, chapter choice and level selection with their items.
  r.Register<MainUI>("MainUI", "BasePanelUI");
  r.Register<OptionsUI>("OptionsUI", "BasePanelUI");
  // Stands among the screen panels but is registered without a base, as are the two item types
  // below.
  r.Register<SoundCaptions>("SoundCaptions");
  r.Register<ControlsUI>("ControlsUI", "BasePanelUI");
  r.Register<ChapterUIItem>("ChapterUIItem");
  r.Register<ChapterUI>("ChapterUI", "BasePanelUI");
  r.Register<LevelSelectUI>("LevelSelectUI", "BasePanelUI");
  r.Register<LevelUIItem>("LevelUIItem");
  // Service panels and the settings and language screens.
  r.Register<LoadingPanel>("LoadingPanel", "BasePanelUI");
  r.Register<MessageBoxUI>("MessageBoxUI", "BasePanelUI");
  r.Register<MessageTipUI>("MessageTipUI", "BasePanelUI");
  r.Register<SettingUI>("SettingUI", "BasePanelUI");
  r.Register<LanguageBtn>("LanguageBtn");
  // No base name here, nor for CuruePanel at the end: the second argument, not the word Panel in a
  // name, is what ties a type to BasePanelUI.
  r.Register<ChangeLanguagePanel>("ChangeLanguagePanel");
  r.Register<TweenPosition>("TweenPosition");
  r.Register<UIManager>("UIManager");
  r.Register<MaskUI>("MaskUI");
  // The in-game screens.
  r.Register<PlayUI>("PlayUI", "BasePanelUI");
  r.Register<PauseUI>("PauseUI", "BasePanelUI");
  r.Register<ResultUI>("ResultUI", "BasePanelUI");
  r.Register<TipUI>("TipUI", "BasePanelUI");
  r.Register<ThanksUI>("ThanksUI", "BasePanelUI");
  r.Register<ChapterOpenUI>("ChapterOpenUI", "BasePanelUI");
  // Input widgets and layout fitting.
  r.Register<ButtonPress>("ButtonPress");
  r.Register<ButtonDown>("ButtonDown");
  r.Register<UICanvasScaler>("UICanvasScaler");
  r.Register<BackgroundFitter>("BackgroundFitter");
  r.Register<UGuiImageShadow>("UGuiImageShadow");
  r.Register<UILocalText>("UILocalText");
  r.Register<UISheepAnim>("UISheepAnim");
  r.Register<UIDrift>("UIDrift");
  r.Register<UIBreathe>("UIBreathe");
  // What this type and UIStarBurst expose, their Play op included, is listed in each one's own
  // Bind; the line here gives only the name.
  r.Register<UIShake>("UIShake");
  r.Register<UIStarBurst>("UIStarBurst");
  r.Register<CurueItem>("CurueItem");
  r.Register<CuruePanel>("CuruePanel");
}
