/*
 * Connects four switches to the settings behind them, in both directions. A flipped switch plays
 * the button sound and hands its new state to PlayerOptions or, for full screen, to the render
 * system. Each Show reads those same places back into the switches, so the panel shows a setting
 * that was changed elsewhere since it was last open.
 */
#include "ui/OptionsUI.hpp"

#include "core/PlayerOptions.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "game/SoundHook.hpp"

namespace {
eng::RenderSystem* Render() {
  eng::Engine* engine = eng::Engine::Instance();
  return engine ? engine->GetSystem<eng::RenderSystem>() : nullptr;
}
}  // namespace

void OptionsUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  // The setter is a plain function pointer, so the full-screen lambda below cannot capture and
  // looks the render system up at each flip.
  auto wire = [this](const eng::Handle<eng::Toggle>& toggle, void (*set)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.AddListener(
        [set](bool on) {
          PlaySound("ButtonUI");
          set(on);
        },
        this);
  };
  wire(reducedMotionToggle, &PlayerOptions::SetReducedMotion);
  wire(largerTextToggle, &PlayerOptions::SetLargerText);
  wire(soundCuesToggle, &PlayerOptions::SetSoundCues);
  wire(fullScreenToggle, [](bool on) {
    if (eng::RenderSystem* render = Render()) render->SetFullscreen(on);
  });
}

void OptionsUI::Show() {
  BasePanelUI::Show();
  Refresh();
}

// Set without notifying, or opening the panel would run the listeners, with a button sound and a
// needless write of each setting. Without a render system the full-screen switch reads off.
void OptionsUI::Refresh() {
  const eng::RenderSystem* render = Render();
  if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(render && render->IsFullscreen());
  if (reducedMotionToggle) reducedMotionToggle->SetIsOnWithoutNotify(PlayerOptions::ReducedMotion());
  if (largerTextToggle) largerTextToggle->SetIsOnWithoutNotify(PlayerOptions::LargerText());
  if (soundCuesToggle) soundCuesToggle->SetIsOnWithoutNotify(PlayerOptions::SoundCues());
}

void OptionsUI::Bind(eng::TypeBuilder<OptionsUI>& b) {
  b.Field("fullScreenToggle", &OptionsUI::fullScreenToggle)
      .Field("reducedMotionToggle", &OptionsUI::reducedMotionToggle)
      .Field("largerTextToggle", &OptionsUI::largerTextToggle)
      .Field("soundCuesToggle", &OptionsUI::soundCuesToggle)
      .Op("Refresh", &OptionsUI::Refresh);
}
