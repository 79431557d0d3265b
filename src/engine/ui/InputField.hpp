#pragma once
// A one-line text entry. A tap focuses it and starts the platform's text input; typed text,
// IME composition (shown in grey at the caret until committed), backspace, delete, arrow keys,
// paste (Ctrl+V) and Enter arrive through SDL events. Enter, Escape or a tap elsewhere ends the
// edit and raises onEndEdit. `textComponent` shows the text, `placeholder` shows while it is
// empty. Edits made by code (SetText, Clear) raise onValueChanged too.
#include <string>

#include "engine/data/Events.hpp"
#include "engine/ui/Graphic.hpp"

union SDL_Event;

namespace eng {

class UIText;

class InputField : public Graphic {
 public:
  static void Bind(TypeBuilder<InputField>& b);

  std::string text;
  Handle<UIText> textComponent;
  Handle<UIText> placeholder;
  int characterLimit = 0;  // code points; 0 = no limit
  Color caretColor = Color::Black();
  VoidEvent onValueChanged;
  VoidEvent onEndEdit;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void Start() override { Refresh(); }
  void Update() override;
  void OnDisable() override;
  // Draws the caret while focused.
  void Draw(UiDrawContext& ctx, const UiPlacement& placement) override;

  const std::string& Text() const { return text; }
  void SetText(const std::string& t);
  void Clear() { SetText(""); }
  bool IsFocused() const { return focused_; }
  void Activate();
  void Deactivate();
  const std::string& Composition() const { return composition_; }

  // Editing, as the keyboard and IME drive it.
  void InsertText(const std::string& utf8);
  void SetComposition(const std::string& utf8);
  void Backspace();
  void DeleteForward();
  void MoveCaret(int by);
  // Inserts the clipboard's text (line feeds become spaces).
  void Paste();
  void HandleEvent(const SDL_Event& e);

 private:
  friend class UiSystem;
  void OnFocusLost();
  void Changed();
  void Refresh();
  bool focused_ = false;
  int caret_ = 0;  // code points from the start
  std::string composition_;
  int listener_ = 0;
  double focusTime_ = 0;
};

}  // namespace eng
