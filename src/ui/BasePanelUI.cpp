/*
 * Shows and hides a panel through its root's active flag, with a pop on the way in and a shrink
 * and fade on the way out. Hide marks the panel as closing, and the root goes off when the tween
 * completes. Show and OnClose can cut that short through EndClose, which restores scale and
 * colours. The count of running closes is shared by all panels, so each one started must be taken
 * back once, by EndClose or the destructor.
 */
#include "ui/BasePanelUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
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
  // Stored even when Show() returned early for want of a rootRect.
  panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
  if (!rootRect) {
    eng::Log::ErrorS(node()->Path(), ": panel without rootRect cannot show");
    return;
  }
  // Shown again while still shrinking away: the close stops and the window pops in afresh.
  if (closing_) {
    // Killed before the look is restored, or later steps would shrink the reopened window and
    // completion would switch its root off.
    closeTween_.Kill();
    EndClose();
    ++showSerial_;
  } else if (!rootRect->node()->ActiveSelf()) {
    // A Show on a panel already up replays the pop but leaves the serial alone.
    ++showSerial_;
  }
  rootRect->node()->SetActive(true);
  if (popTarget) {
    eng::Node* window = popTarget->node();
    popTween_.Kill();
    window->SetLocalScale({kPopFromScale, kPopFromScale, 1});
    popTween_ = eng::TweenUiScale(window, 1.f, kPopSeconds).SetEase(eng::Ease::OutBack);
    if (UIManager* ui = UIManager::Instance()) ui->BlockInput(kPopSeconds);
  }
}

void BasePanelUI::Hide() {
  // A second Hide during the close starts no new tween, but the callback still runs again.
  if (rootRect && !closing_) {
    if (popTarget && rootRect->node()->ActiveInHierarchy())
      StartClose();
    else
      rootRect->node()->SetActive(false);
  }
  // A copy: the callback may show the panel again with a new one.
  if (BtnEventCallBack cb = panelHideEvent) cb();
}

void BasePanelUI::StartClose() {
  popTween_.Kill();
  eng::Engine* engine = eng::Engine::Instance();
  if (!engine) {
    rootRect->node()->SetActive(false);
    return;
  }
  closing_ = true;
  ++closingCount_;
  ++closesStarted_;
  fadeFrom_.clear();
  std::vector<eng::Graphic*> graphics;
  rootRect->node()->GetComponentsInChildren(graphics);
  // Held by handle, since a graphic may be destroyed before the fade ends.
  for (eng::Graphic* g : graphics) fadeFrom_.emplace_back(eng::Handle<eng::Graphic>(g), g->GetColor());
  // A Hide during the pop shrinks from the scale reached: from 0.95, t = 0.5 gives 0.95 - 0.10 *
  // 0.5 = 0.90, and an alpha of 0.8 is then 0.4.
  const float fromScale = popTarget->node()->LocalScale().x;
  eng::Handle<eng::RectTransform> window = popTarget;
  closeTween_ = engine->TweenSystem()
                    .Add(this, kCloseSeconds, nullptr,
                         [this, window, fromScale](float t) {
                           if (window) {
                             const float s = fromScale + (kCloseToScale - fromScale) * t;
                             window->node()->SetLocalScale({s, s, 1});
                           }
                           for (auto& [g, c] : fadeFrom_)
                             if (g) g->SetColor({c.r, c.g, c.b, c.a * (1 - t)});
                         })
                    .SetEase(eng::Ease::InQuad)
                    .OnComplete([this] {
                      EndClose();
                      if (rootRect) rootRect->node()->SetActive(false);
                    });
  // The catcher stays up while any panel closes (UIManager asks AnyClosing); this starts it.
  if (UIManager* ui = UIManager::Instance()) ui->BlockInput(0);
}

// The guard keeps a repeated call from lowering the shared count twice.
void BasePanelUI::EndClose() {
  if (!closing_) return;
  closing_ = false;
  // Lowered before the manager is called, so AnyClosing no longer includes this panel.
  --closingCount_;
  RestoreLook();
  if (UIManager* ui = UIManager::Instance()) ui->DropBlockerWhenSettled();
}

void BasePanelUI::RestoreLook() {
  if (popTarget) popTarget->node()->SetLocalScale({1, 1, 1});
  for (auto& [g, c] : fadeFrom_)
    if (g) g->SetColor(c);
  fadeFrom_.clear();
}

BasePanelUI::~BasePanelUI() {
  // Destroyed in mid-close, the panel never reaches EndClose; without this AnyClosing would stay
  // true for the rest of the run.
  if (closing_) --closingCount_;
}

BasePanelUI* BasePanelUI::ClosingOver(eng::Node* node) {
  if (closingCount_ == 0) return nullptr;
  // Each step tests n as the root of a panel on its parent, so only a rootRect directly below the
  // panel's node is found.
  for (eng::Node* n = node; n && n->Parent(); n = n->Parent())
    if (auto* panel = n->Parent()->GetComponent<BasePanelUI>();
        panel && panel->closing_ && panel->rootRect && panel->rootRect->node() == n)
      return panel;
  return nullptr;
}

void BasePanelUI::OnClose() {
  if (closing_) {
    closeTween_.Kill();
    EndClose();
  }
  if (rootRect) rootRect->node()->SetActive(false);
  OnRealse();
}

void BasePanelUI::OnRealse() {
  node()->Destroy();
}

bool BasePanelUI::OnBack() {
  return PressButton(closeBtn.Get());
}

eng::UiPointerTarget* BasePanelUI::FocusFirst() {
  for (const auto& n : firstFocus)
    if (n)
      for (eng::UiPointerTarget* t : n->GetComponents<eng::UiPointerTarget>())
        if (t->CanFocus()) return t;
  return nullptr;
}

// A null, disabled or hidden button returns false, so OnBack lets the key pass on. True means the
// listeners were invoked, even if there were none.
bool BasePanelUI::PressButton(eng::Button* button) {
  if (!button || !button->interactable || !button->IsActiveAndEnabled() || !button->node()->ActiveInHierarchy())
    return false;
  button->onClick.Invoke();
  return true;
}

eng::RectTransform* BasePanelUI::CurLayoutRect() {
  // Only a found rectangle is cached; a missing one is looked up again on each call.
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
  // Reads the root's own flag, so a panel below an inactive parent can still count as shown.
  return rootRect && rootRect->node()->ActiveSelf() && !closing_;
}

void BasePanelUI::Bind(eng::TypeBuilder<BasePanelUI>& b) {
  // Every screen panel inherits these.
  b.Field("rootRect", &BasePanelUI::rootRect, eng::Required)
      .Field("closeBtn", &BasePanelUI::closeBtn)
      .Field("popTarget", &BasePanelUI::popTarget)
      .Field("firstFocus", &BasePanelUI::firstFocus)
      .Property("isShow", &BasePanelUI::IsShow)
      .Property("isClosing", &BasePanelUI::IsClosing)
      .Op("Show", static_cast<void (BasePanelUI::*)()>(&BasePanelUI::Show))
      .Op("Hide", &BasePanelUI::Hide)
      .Op("OnClose", &BasePanelUI::OnClose)
      .Op("SetAsFirst", &BasePanelUI::SetAsFirst)
      .Op("SetAsLast", &BasePanelUI::SetAsLast);
}
