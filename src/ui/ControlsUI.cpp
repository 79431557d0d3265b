/*
 * Rebinds the actions' keys and controller buttons through the shared eng::InputBindings. A button
 * press calls Listen, which records the action, the device and the first frame that counts; Update
 * then scans for a new press each frame until one is bound. listening_ is the state that Update,
 * Refresh, OnBack and CapturesKeys all depend on. Each change to the wait or to the bindings made
 * here is followed by Refresh, because the labels are not updated by anything else in this class.
 */
#include "ui/ControlsUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "game/SoundHook.hpp"

namespace {

// Gives an empty string when there is no Localization instance, so labels can be built without a
// check.
std::string Text(const char* key) {
  const Localization* loc = Localization::Instance();
  return loc ? loc->GetString(key) : std::string();
}

// A button's place in its list is its action's numeric value, so the layout's order has to match
// eng::InputAction.
eng::InputAction ActionAt(size_t i) { return static_cast<eng::InputAction>(i); }

}  // namespace

std::string ControlsUI::KeyLabel(eng::Key key) {
  switch (key) {
    case eng::Key::Left: return "\xE2\x86\x90";   // ←
    case eng::Key::Right: return "\xE2\x86\x92";  // →
    case eng::Key::Up: return "\xE2\x86\x91";     // ↑
    case eng::Key::Down: return "\xE2\x86\x93";   // ↓
    case eng::Key::Space: return Text(TextKey::KeySpace);
    case eng::Key::Return: return Text(TextKey::KeyEnter);
    default: return std::string(eng::KeyName(key));
  }
}

std::string ControlsUI::PadLabel(eng::PadButton button) {
  const std::string dpad = Text(TextKey::PadDpad) + " ";
  switch (button) {
    case eng::PadButton::DPadLeft: return dpad + "\xE2\x86\x90";
    case eng::PadButton::DPadRight: return dpad + "\xE2\x86\x92";
    case eng::PadButton::DPadUp: return dpad + "\xE2\x86\x91";
    case eng::PadButton::DPadDown: return dpad + "\xE2\x86\x93";
    case eng::PadButton::LeftShoulder: return "LB";
    case eng::PadButton::RightShoulder: return "RB";
    case eng::PadButton::LeftStick: return "L3";
    case eng::PadButton::RightStick: return "R3";
    default: return eng::kPadButtonNames.NameOf(button);
  }
}

void ControlsUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  for (size_t i = 0; i < keyButtons.size(); ++i)
    if (keyButtons[i]) keyButtons[i]->onClick.AddListener([this, i] { Listen(static_cast<int>(i), false); }, this);
  for (size_t i = 0; i < padButtons.size(); ++i)
    if (padButtons[i]) padButtons[i]->onClick.AddListener([this, i] { Listen(static_cast<int>(i), true); }, this);
  if (resetBtn)
    resetBtn->onClick.AddListener(
        [this] {
          PlaySound("ButtonUI");
          // Ends the wait first; otherwise Refresh would still draw the waiting mark in place of
          // the restored key.
          StopListening();
          eng::InputBindings::Get().ResetAll();
          Refresh();
        },
        this);
}

void ControlsUI::Show() {
  // Clears a wait before the panel appears, so reopening it starts with plain labels.
  StopListening();
  BasePanelUI::Show();
  Refresh();
}

void ControlsUI::Hide() {
  StopListening();
  BasePanelUI::Hide();
}

void ControlsUI::Listen(int action, bool pad) {
  if (action < 0 || static_cast<size_t>(action) >= eng::kInputActionCount) return;
  PlaySound("ButtonUI");
  listening_ = action;
  listeningPad_ = pad;
  // The press that chose the button may itself be a key or controller button. Chosen in frame 100,
  // listening starts in frame 101, when that press is no longer new.
  listenFrom_ = eng::Time::Frame() + 1;
  Refresh();
}

// listeningPad_ and listenFrom_ keep their old values; they have no effect while listening_ is -1.
void ControlsUI::StopListening() {
  listening_ = -1;
}

// While waiting, back ends the wait and reports itself handled, so the panel stays open; otherwise
// the base panel decides.
bool ControlsUI::OnBack() {
  if (!IsListening()) return BasePanelUI::OnBack();
  PlaySound("ButtonUI");
  StopListening();
  Refresh();
  return true;
}

void ControlsUI::Update() {
  if (!IsListening() || eng::Time::Frame() < listenFrom_ || !IsShow()) return;
  const eng::InputSystem* in = eng::InputSystem::Current();
  if (!in) return;
  eng::InputBindings& bindings = eng::InputBindings::Get();
  const eng::InputAction action = ActionAt(static_cast<size_t>(listening_));
  bool bound = false;
  if (listeningPad_) {
    // Goes through the buttons in enum order and stops at the first accepted one. A button that
    // may not be bound, or that SetPad turns down, leaves bound false and the scan goes on.
    for (size_t b = 0; b < static_cast<size_t>(eng::PadButton::Count) && !bound; ++b) {
      const auto button = static_cast<eng::PadButton>(b);
      if (in->GetPadButtonDown(button) && eng::InputBindings::CanBindPad(button)) bound = bindings.SetPad(action, button);
    }
  } else {
    // Starts at 1, so the key with value 0 is never offered as a binding.
    for (size_t k = 1; k < static_cast<size_t>(eng::Key::Count) && !bound; ++k) {
      const auto key = static_cast<eng::Key>(k);
      if (in->GetKeyDown(key) && eng::InputBindings::CanBindKey(key)) bound = bindings.SetKey(action, key);
    }
  }
  if (!bound) return;  // the back key's own handling cancels; other presses wait
  PlaySound("ButtonUI");
  StopListening();
  Refresh();
}

void ControlsUI::Refresh() {
  const eng::InputBindings& bindings = eng::InputBindings::Get();
  const std::string waiting = "\xE2\x80\xA6";  // …
  for (size_t i = 0; i < eng::kInputActionCount; ++i) {
    const bool here = listening_ == static_cast<int>(i);
    // The text lists may be shorter than the number of actions or hold unset entries; those labels
    // are skipped.
    if (i < keyTexts.size() && keyTexts[i])
      keyTexts[i]->SetText(here && !listeningPad_ ? waiting : KeyLabel(bindings.PrimaryKey(ActionAt(i))));
    if (i < padTexts.size() && padTexts[i])
      padTexts[i]->SetText(here && listeningPad_ ? waiting : PadLabel(bindings.Pad(ActionAt(i))));
  }
  if (hintText)
    hintText->SetText(Text(!IsListening()   ? TextKey::ControlsHint
                           : listeningPad_ ? TextKey::ControlsListenPad
                                           : TextKey::ControlsListenKey));
}

void ControlsUI::Bind(eng::TypeBuilder<ControlsUI>& b) {
  b.Field("keyButtons", &ControlsUI::keyButtons)
      .Field("padButtons", &ControlsUI::padButtons)
      .Field("keyTexts", &ControlsUI::keyTexts)
      .Field("padTexts", &ControlsUI::padTexts)
      .Field("resetBtn", &ControlsUI::resetBtn)
      .Field("hintText", &ControlsUI::hintText)
      .Property("listening", &ControlsUI::IsListening);
}
