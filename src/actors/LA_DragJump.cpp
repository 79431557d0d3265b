#include "actors/LA_DragJump.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SceneLookup.hpp"
#include "ui/PlayUI.hpp"

void LA_DragJump::OnEnable() {
  GameCtrl* gc = GameCtrl::Instance();
  PlayUI* ui = gc ? ComponentOn<PlayUI>(gc->playUI, "playUI", "PlayUI") : nullptr;
  if (!ui) {
    eng::Log::Error("LA_DragJump: no play screen to lend its elements");
    return;
  }
  follow_.Begin(Id(), {
      {ui->dragJump, jumpBox, &jumpBtnPos, true},
  });
}

void LA_DragJump::Bind(eng::TypeBuilder<LA_DragJump>& b) {
  b.Field("jumpBox", &LA_DragJump::jumpBox, eng::Required).Property("jumpBtnPos", &LA_DragJump::jumpBtnPos);
}
