#pragma once
// Short notices over the game. The phone's own toast when the platform has one; otherwise the
// engine's toast layer draws it.
#include <string>

#include "engine/platform/Platform.hpp"

namespace VexoToast {

class Toast {
 public:
  // `isLong` picks the longer of the platform's two durations.
  static void ShowToast(const std::string& toastMsg, bool isLong = false) {
    eng::Platform::ShowToast(toastMsg, isLong ? eng::Platform::kToastLong : eng::Platform::kToastShort);
  }
};

}  // namespace VexoToast
