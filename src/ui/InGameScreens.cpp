#include "ui/InGameScreens.hpp"

#include "ui/MaskUI.hpp"

namespace ingame {

void FadeThen(std::function<void()> midpoint) {
  if (MaskUI* mask = Panel<MaskUI>(&GameCtrl::maskUI, "maskUI")) {
    mask->ShowMask(std::move(midpoint));
    return;
  }
  if (midpoint) midpoint();
}

}  // namespace ingame
