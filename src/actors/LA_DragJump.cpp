/*
 * While enabled, has a UiBoxFollow tie the play screen's dragJump element to jumpBox; without a
 * lending screen it starts nothing.
 */
#include "actors/LA_DragJump.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "ui/PlayUI.hpp"

void LA_DragJump::OnEnable() {
  PlayUI* ui = UiBoxFollow::LendingScreen("LA_DragJump");
  if (!ui) return;
  follow_.Begin(Id(), {
      {ui->dragJump, jumpBox, &jumpBtnPos, true},
  });
}

void LA_DragJump::Bind(eng::TypeBuilder<LA_DragJump>& b) {
  b.Field("jumpBox", &LA_DragJump::jumpBox, eng::Required).Property("jumpBtnPos", &LA_DragJump::jumpBtnPos);
}
