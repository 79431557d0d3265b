/*
 * Changes screens during play. Without a mask panel FadeThen runs the midpoint at once, so the
 * work it carries is done either way.
 */
#include "ui/InGameScreens.hpp"

#include "ui/MaskUI.hpp"
#include "ui/PlayUI.hpp"

namespace ingame {

void FadeThen(std::function<void()> midpoint) {
  if (MaskUI* mask = Panel<MaskUI>(&GameCtrl::maskUI, "maskUI")) {
    mask->ShowMask(std::move(midpoint));
    return;
  }
  if (midpoint) midpoint();
}

void BackToMainMenu() {
  if (GameCtrl* gc = GameCtrl::Instance()) {
    gc->ShowMainUI();
    gc->ReleaseCurGameLevel();
  }
  if (PlayUI* play = Panel<PlayUI>(&GameCtrl::playUI, "playUI")) play->Hide();
}

}  // namespace ingame
