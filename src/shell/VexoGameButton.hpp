#pragma once
// An icon button for one fixed title of the maker's catalogue; hidden when the title has no row.
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "shell/VexoGameData.hpp"

class VexoGameButton : public eng::Component {
 public:
  EGameType gameType = EGameType::None;
  eng::Handle<eng::UiImage> gameIcon;
  eng::Handle<eng::UIText> nameText;
  eng::Handle<eng::Button> gameBtn;
  VexoGameData vexoGameData;

  void Start() override;
  void OnPress();

  static void Bind(eng::TypeBuilder<VexoGameButton>& b);

 private:
  bool found_ = false;
};
