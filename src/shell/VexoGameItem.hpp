#pragma once
// A cross-promotion card: name, one-line introduction and icon of one of the maker's titles;
// pressing it opens the title's store page. A card with no fixed title shows a new random one
// of the catalogue's promoted titles every time it becomes active.
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "shell/VexoGameData.hpp"

class VexoGameItem : public eng::Component {
 public:
  bool isPelto = false;  // outside the Chinese languages, open the publisher's store app
  EGameType gameType = EGameType::None;
  VexoGameData data;
  eng::Handle<eng::Button> btn;
  eng::Handle<eng::UiImage> icon;
  eng::Handle<eng::UIText> name, introduce, adText, moreGameText;
  EGameType adType = EGameType::None;

  void Start() override;
  void OnEnable() override { UpdateAds(); }

  void UpdateAds();
  void Init(const VexoGameData& _data);
  void OnPress();

  static void Bind(eng::TypeBuilder<VexoGameItem>& b);

 private:
  bool hasData_ = false;
};
