// The app sees every layer and the desktop bridge.
#include "app/Harness.hpp"
#include "engine/platform/DesktopBridge.hpp"
#include "shell/Main.hpp"
#include "ui/PlayUI.hpp"
