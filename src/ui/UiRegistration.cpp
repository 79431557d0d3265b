#include "ui/UiRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "ui/BackgroundFitter.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/ButtonDown.hpp"
#include "ui/ButtonPress.hpp"
#include "ui/ChangeLanguagePanel.hpp"
#include "ui/ChapterUI.hpp"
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
#include "ui/PauseUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/ResultUI.hpp"
#include "ui/SettingUI.hpp"
#include "ui/TipUI.hpp"
#include "ui/TweenPosition.hpp"
#include "ui/UGuiImageShadow.hpp"
#include "ui/UICanvasScaler.hpp"
#include "ui/UILocalText.hpp"
#include "ui/UIManager.hpp"
#include "ui/UISheepAnim.hpp"

namespace {

// The menu flow: main menu, chapter choice and level selection with their items.
void RegisterMenuPanels(eng::TypeRegistry& r) {
  r.Register<MainUI>("MainUI", "BasePanelUI")
      .Field("startGameBtn", &MainUI::startGameBtn)
      .Field("startGameText", &MainUI::startGameText)
      .Field("settingBtn", &MainUI::settingBtn)
      .Field("gameNameText", &MainUI::gameNameText)
      .Field("ageBtn", &MainUI::ageBtn);
  r.Register<ChapterUIItem>("ChapterUIItem")
      .Field("chapterIcon", &ChapterUIItem::chapterIcon)
      .Field("lockImage", &ChapterUIItem::lockImage)
      .Field("chapterName", &ChapterUIItem::chapterName)
      .Field("progressText", &ChapterUIItem::progressText)
      .Field("chapterType", &ChapterUIItem::chapterType)
      .Field("chapterBtn", &ChapterUIItem::chapterBtn)
      .Op("UpdateItem", &ChapterUIItem::UpdateItem);
  r.Register<ChapterUI>("ChapterUI", "BasePanelUI")
      .Field("backBtn", &ChapterUI::backBtn)
      .Field("chapterItem1", &ChapterUI::chapterItem1)
      .Field("chapterItem2", &ChapterUI::chapterItem2);
  // Page state is the panel's own; checks see it.
  r.Register<LevelSelectUI>("LevelSelectUI", "BasePanelUI")
      .Field("backBtn", &LevelSelectUI::backBtn)
      .Field("leftArrowBtn", &LevelSelectUI::leftArrowBtn)
      .Field("rightArrowBtn", &LevelSelectUI::rightArrowBtn)
      .Field("levelIdText", &LevelSelectUI::levelIdText)
      .Field("leftRTsf", &LevelSelectUI::leftRTsf)
      .Field("rightRTsf", &LevelSelectUI::rightRTsf)
      .Field("levelItemTemplate", &LevelSelectUI::levelItemTemplate, eng::TemplatePath)
      .Field("grid1Tsf", &LevelSelectUI::grid1Tsf)
      .Field("grid2Tsf", &LevelSelectUI::grid2Tsf)
      .Property("curShowGridId", [](const LevelSelectUI& p) { return p.curShowGridId; })
      .Property("curPage", [](const LevelSelectUI& p) { return p.curPage; })
      .Property("allLevelCount", [](const LevelSelectUI& p) { return p.allLevelCount; })
      .Property("allPageCount", [](const LevelSelectUI& p) { return p.allPageCount; })
      .Property("curLevelType", [](const LevelSelectUI& p) { return p.curLevelType; })
      .Property("isItemListInit", [](const LevelSelectUI& p) { return p.isItemListInit; })
      .Op("NextPage", &LevelSelectUI::NextPage)
      .Op("PreviousPage", &LevelSelectUI::PreviousPage);
  r.Register<LevelUIItem>("LevelUIItem")
      .Field("idText", &LevelUIItem::idText)
      .Field("lockImage", &LevelUIItem::lockImage)
      .Field("levelBtn", &LevelUIItem::levelBtn, eng::Required)
      .Field("clearedImage", &LevelUIItem::clearedImage)
      .Field("comingSoon", &LevelUIItem::comingSoon)
      .Property("isLevelOpen", [](const LevelUIItem& i) { return i.isLevelOpen; })
      .Property("isComingSoon", [](const LevelUIItem& i) { return i.isComingSoon; })
      .Property("isCleared", [](const LevelUIItem& i) { return i.isCleared; })
      .Property("levelId", [](const LevelUIItem& i) { return i.levelId; })
      .Property("levelType", [](const LevelUIItem& i) { return i.levelType; });
}

}  // namespace

void RegisterUiPanelComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EAnchor>("EAnchor", {{"Top", 0},
                                      {"TopLeft", 1},
                                      {"TopRight", 2},
                                      {"Center", 3},
                                      {"CenterLeft", 4},
                                      {"CenterRight", 5},
                                      {"Bottom", 6},
                                      {"BottomLeft", 7},
                                      {"BottomRight", 8}});

  // Every screen panel registers with "BasePanelUI" as its base and inherits these.
  r.Register<BasePanelUI>("BasePanelUI")
      .Field("rootRect", &BasePanelUI::rootRect)
      .Field("closeBtn", &BasePanelUI::closeBtn)
      .Property("isShow", [](const BasePanelUI& p) { return p.IsShow(); })
      .Op("Show", static_cast<void (BasePanelUI::*)()>(&BasePanelUI::Show))
      .Op("Hide", &BasePanelUI::Hide)
      .Op("OnClose", &BasePanelUI::OnClose)
      .Op("SetAsFirst", &BasePanelUI::SetAsFirst)
      .Op("SetAsLast", &BasePanelUI::SetAsLast);
  RegisterMenuPanels(r);
  r.Register<LoadingPanel>("LoadingPanel", "BasePanelUI").Field("loadingTip", &LoadingPanel::loadingTip);
  r.Register<MessageBoxUI>("MessageBoxUI", "BasePanelUI")
      .Field("contentText", &MessageBoxUI::contentText)
      .Field("okButton", &MessageBoxUI::okButton)
      .Field("okText", &MessageBoxUI::okText)
      .Field("cancelButton", &MessageBoxUI::cancelButton)
      .Field("cancelText", &MessageBoxUI::cancelText)
      .Op("OnOKBtnClick", &MessageBoxUI::OnOKBtnClick)
      .Op("OnCancelBtnClick", &MessageBoxUI::OnCancelBtnClick);
  r.Register<MessageTipUI>("MessageTipUI", "BasePanelUI")
      .Field("bgImage", &MessageTipUI::bgImage)
      .Field("content", &MessageTipUI::content)
      .Field("tweenPos", &MessageTipUI::tweenPos);
  r.Register<SettingUI>("SettingUI", "BasePanelUI")
      .Field("qqBtn", &SettingUI::qqBtn)
      .Field("soundBtn", &SettingUI::soundBtn)
      .Field("rateBtn", &SettingUI::rateBtn)
      .Field("soundOnImage", &SettingUI::soundOnImage)
      .Field("soundOffImage", &SettingUI::soundOffImage)
      .Field("backBtn", &SettingUI::backBtn)
      .Field("privacyBtn", &SettingUI::privacyBtn)
      .Field("userBtn", &SettingUI::userBtn)
      .Field("privacyText", &SettingUI::privacyText)
      .Field("userText", &SettingUI::userText)
      .Field("titleText", &SettingUI::titleText);
  r.Register<LanguageBtn>("LanguageBtn")
      .Field("languageBtn", &LanguageBtn::languageBtn)
      .Field("languageText", &LanguageBtn::languageText)
      .Field("selectImage", &LanguageBtn::selectImage)
      .Field("selectHide", &LanguageBtn::selectHide)
      .Field("curSystemLanguage", &LanguageBtn::curSystemLanguage);
  r.Register<ChangeLanguagePanel>("ChangeLanguagePanel")
      .Field("languageBtn", &ChangeLanguagePanel::languageBtn)
      .Field("languageNameText", &ChangeLanguagePanel::languageNameText)
      .Field("languageList", &ChangeLanguagePanel::languageList)
      .Field("curLanguageIndex", &ChangeLanguagePanel::curLanguageIndex)
      .Field("changeNow", &ChangeLanguagePanel::changeNow)
      .Field("languageChangeEvent", &ChangeLanguagePanel::languageChangeEvent);
  r.Register<TweenPosition>("TweenPosition")
      .Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to)
      .Field("duration", &TweenPosition::duration)
      .Field("onFinished", &TweenPosition::onFinished)
      .Property("playing", [](const TweenPosition& t) { return t.IsPlaying(); })
      .Op("ResetToBeginning", &TweenPosition::ResetToBeginning)
      .Op("PlayForward", &TweenPosition::PlayForward)
      .Op("SetDuration", &TweenPosition::SetDuration);

  r.Register<UIManager>("UIManager")
      .Field("canvasScaler", &UIManager::canvasScaler)
      .Field("rootCanvas", &UIManager::rootCanvas)
      .Field("messageBoxUI", &UIManager::messageBoxUI)
      .Field("messageTipUI", &UIManager::messageTipUI)
      .Field("thanksUI", &UIManager::thanksUI)
      .Field("giftCodeUI", &UIManager::giftCodeUI)
      .Field("loadingPanel", &UIManager::loadingPanel)
      .Property("isShowFlyTip", [](const UIManager& m) { return m.isShowFlyTip; })
      .Property("idleTips", [](const UIManager& m) { return static_cast<int>(m.messageTipList.size()); })
      .Op("ShowFlyTip", &UIManager::ShowFlyTipText)
      .Op("ShowOneBtnBox", &UIManager::ShowOneBtnBoxText);
  r.Register<MaskUI>("MaskUI")
      .Field("maskImage", &MaskUI::maskImage)
      .Field("normalColor", &MaskUI::normalColor)
      .Field("showColor", &MaskUI::showColor)
      .Op("ShowMask", &MaskUI::ShowMaskOnly);

  // The in-game screens.
  r.Register<PlayUI>("PlayUI", "BasePanelUI")
      .Field("dragTip", &PlayUI::dragTip)
      .Field("dragReplay", &PlayUI::dragReplay)
      .Field("dragPause", &PlayUI::dragPause)
      .Field("dragLevelId", &PlayUI::dragLevelId)
      .Field("dragJump", &PlayUI::dragJump)
      .Field("tipBtn", &PlayUI::tipBtn)
      .Field("replayBtn", &PlayUI::replayBtn)
      .Field("pauseBtn", &PlayUI::pauseBtn)
      .Field("replaySpecialEvent", &PlayUI::replaySpecialEvent)
      .Field("leftBtnPress", &PlayUI::leftBtnPress)
      .Field("rightBtnPress", &PlayUI::rightBtnPress)
      .Field("jumpBtnDown", &PlayUI::jumpBtnDown)
      .Field("actionBtnDown", &PlayUI::actionBtnDown)
      .Field("runJumpBtnDown", &PlayUI::runJumpBtnDown)
      .Field("normalRoot", &PlayUI::normalRoot)
      .Field("runRoot", &PlayUI::runRoot)
      .Field("leftBtnLock", &PlayUI::leftBtnLock)
      .Field("rightBtnLock", &PlayUI::rightBtnLock)
      .Field("jumpBtnLock", &PlayUI::jumpBtnLock)
      .Field("leftBtnArrow", &PlayUI::leftBtnArrow)
      .Field("rightBtnArrow", &PlayUI::rightBtnArrow)
      .Field("jumpBtnArrow", &PlayUI::jumpBtnArrow)
      .Field("levelText", &PlayUI::levelText)
      .Op("CtrlBtn", &PlayUI::CtrlBtn);
  r.Register<PauseUI>("PauseUI", "BasePanelUI")
      .Field("mainBtn", &PauseUI::mainBtn)
      .Field("soundBtn", &PauseUI::soundBtn)
      .Field("soundOnImage", &PauseUI::soundOnImage)
      .Field("soundOffImage", &PauseUI::soundOffImage)
      .Field("continutBtn", &PauseUI::continutBtn)
      .Field("backBtn", &PauseUI::backBtn)
      .Field("pauseTitleText", &PauseUI::pauseTitleText);
  r.Register<ResultUI>("ResultUI", "BasePanelUI")
      .Field("replayBtn", &ResultUI::replayBtn)
      .Field("mainBtn", &ResultUI::mainBtn)
      .Field("nextBtn", &ResultUI::nextBtn)
      .Field("resultText", &ResultUI::resultText)
      .Field("levelResult", &ResultUI::levelResult)
      .Field("nextLevelId", &ResultUI::nextLevelId)
      .Field("nextLevelType", &ResultUI::nextLevelType)
      .Op("Show", static_cast<void (ResultUI::*)(bool)>(&ResultUI::Show));
  r.Register<TipUI>("TipUI", "BasePanelUI")
      .Field("titleText", &TipUI::titleText)
      .Field("contentText", &TipUI::contentText)
      .Field("getTipText", &TipUI::getTipText)
      .Field("skipLevelText", &TipUI::skipLevelText)
      .Field("getTipBtn", &TipUI::getTipBtn)
      .Field("skipLevelBtn", &TipUI::skipLevelBtn)
      .Field("backBtn", &TipUI::backBtn)
      .Field("isGetTip", &TipUI::isGetTip)
      .Op("UpdateTipContent", &TipUI::UpdateTipContent);

  r.Register<ButtonPress>("ButtonPress")
      .Field("m_voidEvent", &ButtonPress::m_voidEvent)
      .Field("m_ExitEvent", &ButtonPress::m_ExitEvent)
      .Field("OnDownEvent", &ButtonPress::OnDownEvent)
      .Property("IsDown", [](const ButtonPress& b) { return b.IsDown(); })
      .Property("IsPress", [](const ButtonPress& b) { return b.IsPress(); })
      .Op("SetIsPress", &ButtonPress::SetIsPress);
  r.Register<ButtonDown>("ButtonDown")
      .Field("onButtonDown", &ButtonDown::onButtonDown)
      .Property("isButtonDown", [](const ButtonDown& b) { return b.isButtonDown; })
      .Property("isButtonUp", [](const ButtonDown& b) { return b.isButtonUp; });
  r.Register<UICanvasScaler>("UICanvasScaler").Field("ScreenMiddleRate", &UICanvasScaler::ScreenMiddleRate);
  r.Register<BackgroundFitter>("BackgroundFitter").Op("SetImageSize", &BackgroundFitter::SetImageSize);
  r.Register<UGuiImageShadow>("UGuiImageShadow")
      .Field("offset", &UGuiImageShadow::offset)
      .Field("shadowColor", &UGuiImageShadow::shadowColor);
  r.Register<UILocalText>("UILocalText")
      .Field("key", &UILocalText::key, eng::TextKeyName)
      .Field("target", &UILocalText::target)
      .Op("Refresh", &UILocalText::Refresh);
  r.Register<UISheepAnim>("UISheepAnim")
      .Field("animator", &UISheepAnim::animator)
      .Field("animationState", &UISheepAnim::animationState)
      .Field("Key_PlayerState", &UISheepAnim::Key_PlayerState);
  r.Register<CurueItem>("CurueItem")
      .Field("barImage", &CurueItem::barImage)
      .Field("indexText", &CurueItem::indexText);
  r.Register<CuruePanel>("CuruePanel")
      .Field("times", &CuruePanel::times)
      .Field("barColor", &CuruePanel::barColor)
      .Field("grid", &CuruePanel::grid)
      .Field("itemObj", &CuruePanel::itemObj);
}
