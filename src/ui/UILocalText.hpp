#pragma once
// Gives a label its text by language key, at start and again on every language change. It may
// sit on an always-active node (a panel's own) and name a label inside the panel's hidden root,
// so the label is set before the panel is first shown and code may still replace it later.
#include <string>

#include "core/EventManager.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/UIText.hpp"

class UILocalText : public eng::Component {
 public:
  std::string key;
  eng::Handle<eng::UIText> target;  // the label on this node when not set

  void Start() override;
  void OnDestroy() override;
  void Refresh();

  static void Bind(eng::TypeBuilder<UILocalText>& b);

 private:
  void OnLanguageChange(eng::Object* sender, const VexoEvent::Event& e);
  bool registered_ = false;
};
