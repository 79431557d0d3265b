// Only the engine and the app include the desktop bridge; the shell asks eng::Settings.
#include "engine/platform/DesktopBridge.hpp"
