/*
 * Edits a UTF-8 string at a caret from SDL events and shows the result through a separate label.
 * Activate takes the focus and adds an event listener; HandleEvent then routes typing, composition
 * and keys to the editing methods, which end in Refresh when they change something. Ending an edit
 * passes through OnFocusLost, which undoes what Activate set up. The caret is counted in code
 * points while the string is cut in bytes, so ByteOffset converts between them.
 */
#include "engine/ui/InputField.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {
namespace {

int CodePoints(std::string_view s) {
  int n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) utf8::Next(s, pos);
  return n;
}

// Turns a code point count into a byte index, stopping at the end of the string. In "aé", 1 gives
// 1 and 2 gives 3, as é takes two bytes.
size_t ByteOffset(std::string_view s, int codePoints) {
  size_t pos = 0;
  for (int i = 0; i < codePoints && pos < s.size(); ++i) utf8::Next(s, pos);
  return pos;
}

// Without SDL's video subsystem the platform text input and the clipboard are skipped, while the
// editing methods still work.
bool TextInputAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

constexpr double kBlinkPeriod = 1.0;  // seconds: caret shown for the first half
constexpr float kCaretWidth = 2.f;    // screen pixels

}  // namespace

// Puts the caret at the end. characterLimit is applied in InsertText, not here.
void InputField::SetText(const std::string& t) {
  text = t;
  caret_ = CodePoints(text);
  Changed();
}

void InputField::Changed() {
  // The label is updated first, so a handler of onValueChanged finds it matching the text.
  Refresh();
  onValueChanged.Invoke();
}

void InputField::Refresh() {
  // text is a public field and may have been shortened since the caret was last set.
  caret_ = std::clamp(caret_, 0, CodePoints(text));
  if (UIText* shown = textComponent.Get()) {
    // The grey composition needs a colour tag, so rich text is forced on and the user's own text
    // is escaped to show as typed.
    shown->richText = true;
    const size_t at = ByteOffset(text, caret_);
    std::string markup = UIText::EscapeTags(text.substr(0, at));
    if (!composition_.empty()) markup += "<color=#808080>" + UIText::EscapeTags(composition_) + "</color>";
    markup += UIText::EscapeTags(text.substr(at));
    shown->SetText(markup);
  }
  if (UIText* hint = placeholder.Get()) hint->SetEnabled(text.empty() && composition_.empty());
}

void InputField::Activate() {
  // A second tap while editing must not add another listener or move the caret to the end.
  if (focused_) return;
  if (UiSystem* ui = UiSystem::Current()) ui->SetFocus(this);
  focused_ = true;
  focusTime_ = Time::Now();
  caret_ = CodePoints(text);
  // The listener captures this, so it has to be removed before the field goes away; listener_
  // keeps its id for that.
  if (InputSystem* in = InputSystem::Current())
    listener_ = in->AddEventListener([this](const SDL_Event& e) { HandleEvent(e); });
  if (TextInputAvailable()) {
    if (const auto* rt = node()->GetComponent<RectTransform>()) {
      const RectF r = rt->ScreenRect();
      SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
      SDL_SetTextInputRect(&box);  // the IME's candidate window goes beside the field
    }
    SDL_StartTextInput();
  }
  Refresh();
}

void InputField::Deactivate() {
  if (!focused_) return;
  UiSystem* ui = UiSystem::Current();
  // Focus may already have moved on, or the UI system may be gone; the edit must still be closed,
  // so OnFocusLost is then called directly.
  if (ui && ui->Focus() == this)
    ui->SetFocus(nullptr);  // calls OnFocusLost
  else
    OnFocusLost();
}

void InputField::OnFocusLost() {
  if (!focused_) return;
  // Cleared first, so a nested call returns at once and onEndEdit is raised once per edit.
  focused_ = false;
  // A composition the IME has not committed is dropped, not inserted.
  composition_.clear();
  if (listener_)
    if (InputSystem* in = InputSystem::Current()) in->RemoveEventListener(listener_);
  listener_ = 0;
  if (TextInputAvailable()) SDL_StopTextInput();
  Refresh();
  // Comes last, when the field is fully closed, so a handler can activate it again.
  onEndEdit.Invoke();
}

void InputField::OnDisable() { Deactivate(); }

void InputField::OnPointerDown(const PointerEvent&) { Activate(); }

void InputField::Update() {
  if (!focused_) return;
  // A tap anywhere else ends the edit.
  if (InputSystem* in = InputSystem::Current())
    for (const Touch& t : in->Touches())
      if (t.phase == TouchPhase::Began && !HitTest(t.position)) {
        Deactivate();
        return;
      }
}

void InputField::InsertText(const std::string& utf8In) {
  std::string add;
  // Keeps the field to one line. Comparing bytes is enough, since the bytes of a multi-byte UTF-8
  // character are never ASCII.
  for (char c : utf8In) add += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  if (characterLimit > 0) {
    const int room = characterLimit - CodePoints(text);
    if (room <= 0) return;
    // Cuts at a whole code point: limit 5 with "abc" present leaves room for 2, so "xyz" becomes
    // "xy".
    add = add.substr(0, ByteOffset(add, room));
  }
  if (add.empty()) return;
  // Committed text replaces the composition, which would otherwise show beside it.
  composition_.clear();
  text.insert(ByteOffset(text, caret_), add);
  caret_ += CodePoints(add);
  Changed();
}

void InputField::SetComposition(const std::string& utf8In) {
  // Leaves text alone, so onValueChanged waits until the IME commits through InsertText.
  composition_ = utf8In;
  Refresh();
}

void InputField::Backspace() {
  if (caret_ <= 0) return;
  // Both offsets are taken before erasing, so a character goes with all its bytes: caret 2 in "aé"
  // erases bytes 1 and 2.
  const size_t from = ByteOffset(text, caret_ - 1), to = ByteOffset(text, caret_);
  text.erase(from, to - from);
  --caret_;
  Changed();
}

void InputField::DeleteForward() {
  if (caret_ >= CodePoints(text)) return;
  const size_t from = ByteOffset(text, caret_), to = ByteOffset(text, caret_ + 1);
  text.erase(from, to - from);
  Changed();
}

void InputField::MoveCaret(int by) {
  // The clamp lets Home and End pass the whole length as the step.
  caret_ = std::clamp(caret_ + by, 0, CodePoints(text));
  focusTime_ = Time::Now();  // the caret shows at once where it went
  Refresh();
}

void InputField::Paste() {
  if (!TextInputAvailable() || !SDL_HasClipboardText()) return;
  char* clip = SDL_GetClipboardText();
  if (!clip) return;
  // Copied first, because SDL's buffer has to be released with SDL_free.
  std::string pasted = clip;
  SDL_free(clip);
  InsertText(pasted);
}

void InputField::HandleEvent(const SDL_Event& e) {
  if (!focused_) return;
  switch (e.type) {
    case SDL_TEXTINPUT: InsertText(e.text.text); break;
    case SDL_TEXTEDITING: SetComposition(e.edit.text); break;
    case SDL_KEYDOWN: {
      if (!composition_.empty()) break;  // the IME owns the keys while composing
      const SDL_Keycode key = e.key.keysym.sym;
      // KMOD_GUI is the Command key on a Mac.
      const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      if (key == SDLK_BACKSPACE) Backspace();
      else if (key == SDLK_DELETE) DeleteForward();
      else if (key == SDLK_LEFT) MoveCaret(-1);
      else if (key == SDLK_RIGHT) MoveCaret(1);
      else if (key == SDLK_HOME) MoveCaret(-CodePoints(text));
      else if (key == SDLK_END) MoveCaret(CodePoints(text));
      else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) Deactivate();
      else if (ctrl && key == SDLK_v) Paste();
      break;
    }
    default: break;
  }
}

void InputField::Draw(UiDrawContext& ctx, const UiPlacement&) {
  // Blinks from the last focus or caret move: 2.3 s later the phase is 0.3 and the caret shows, at
  // 2.7 s it is hidden.
  if (!focused_ || std::fmod(Time::Now() - focusTime_, kBlinkPeriod) >= kBlinkPeriod / 2 || !ctx.ui) return;
  const UIText* shown = textComponent.Get();
  if (!shown) return;
  // The caret goes after the text before it (composition included), laid out as the label is.
  const RectF box = shown->ShownRect();
  // Taken from the label's last draw, so the caret lines up with the picture on screen.
  const TextStyle& style = shown->ShownStyle();
  const float density = shown->ShownDensity();
  std::string before = text.substr(0, ByteOffset(text, caret_)) + composition_;
  // The layout is in drawable pixels; dividing by density below gives screen pixels, so x = 80 at
  // density 2 becomes 40.
  const TextLayoutResult layout = ctx.ui->Text().Layout(UIText::EscapeTags(before), style);
  // These stand when the layout yields no line to measure.
  float x = 0, y = 0, h = static_cast<float>(style.size) * 1.2f;
  if (!layout.lines.empty()) {
    const TextLine& last = layout.lines.back();
    x = last.pieces.empty() ? 0.f : static_cast<float>(last.pieces.back().x + last.pieces.back().width);
    y = static_cast<float>(last.y);
    h = static_cast<float>(last.height);
  }
  RectDraw caret;
  caret.size = {kCaretWidth, h / density};
  caret.centre = {box.x + x / density + kCaretWidth / 2, box.y + (y + h / 2) / density};
  caret.color = ToRgba(caretColor);
  ctx.list->AddRect(caret, ctx.NextKey());
}

// The field shows what is typed only through `textComponent`, so a template must name it; the
// placeholder is optional.
void InputField::Bind(TypeBuilder<InputField>& b) {
  b.Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent, Required)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("caretColor", &InputField::caretColor)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Op("SetText", &InputField::SetText)
      .Op("Clear", &InputField::Clear)
      .Op("Activate", &InputField::Activate)
      .Op("Deactivate", &InputField::Deactivate);
}

}  // namespace eng
