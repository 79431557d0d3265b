#include "ui/BasePanelUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/SoundHook.hpp"
#include "ui/UIManager.hpp"

void BasePanelUI::Init() {
  BtnEvent();
}

void BasePanelUI::BtnEvent() {
  if (!closeBtn) return;
  closeBtn->onClick.AddListener(
      [this] {
        PlaySound("ButtonUI");
        Hide();  // virtual: a panel's own Hide runs
      },
      this);
}

void BasePanelUI::Show(BtnEventCallBack onHideCallBack) {
  Show();
  panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
  if (!rootRect) {
    eng::Log::ErrorS(node()->Path(), ": panel without rootRect cannot show");
    return;
  }
  rootRect->node()->SetActive(true);
  if (popTarget) {
    eng::Node* window = popTarget->node();
    window->SetLocalScale({kPopFromScale, kPopFromScale, 1});
    eng::TweenUiScale(window, 1.f, kPopSeconds).SetEase(eng::Ease::OutBack);
    if (UIManager* ui = UIManager::Instance()) ui->BlockInput(kPopSeconds);
  }
}

void BasePanelUI::Hide() {
  if (rootRect) rootRect->node()->SetActive(false);
  // A copy: the callback may show the panel again with a new one.
  if (BtnEventCallBack cb = panelHideEvent) cb();
}

void BasePanelUI::OnClose() {
  if (rootRect) rootRect->node()->SetActive(false);
  OnRealse();
}

void BasePanelUI::OnRealse() {
  node()->Destroy();
}

bool BasePanelUI::OnBack() {
  return PressButton(closeBtn.Get());
}

bool BasePanelUI::PressButton(eng::Button* button) {
  if (!button || !button->interactable || !button->IsActiveAndEnabled() || !button->node()->ActiveInHierarchy())
    return false;
  button->onClick.Invoke();
  return true;
}

eng::RectTransform* BasePanelUI::CurLayoutRect() {
  if (!curLayoutRect) curLayoutRect = node()->GetComponent<eng::RectTransform>();
  return curLayoutRect.Get();
}

void BasePanelUI::SetAsFirst() {
  if (CurLayoutRect()) node()->SetAsFirstSibling();
}

void BasePanelUI::SetAsLast() {
  if (CurLayoutRect()) node()->SetAsLastSibling();
}

bool BasePanelUI::IsShow() const {
  return rootRect && rootRect->node()->ActiveSelf();
}

void BasePanelUI::Bind(eng::TypeBuilder<BasePanelUI>& b) {
  // Every screen panel inherits these.
  b.Field("rootRect", &BasePanelUI::rootRect, eng::Required)
      .Field("closeBtn", &BasePanelUI::closeBtn)
      .Field("popTarget", &BasePanelUI::popTarget)
      .Property("isShow", &BasePanelUI::IsShow)
      .Op("Show", static_cast<void (BasePanelUI::*)()>(&BasePanelUI::Show))
      .Op("Hide", &BasePanelUI::Hide)
      .Op("OnClose", &BasePanelUI::OnClose)
      .Op("SetAsFirst", &BasePanelUI::SetAsFirst)
      .Op("SetAsLast", &BasePanelUI::SetAsLast);
}
