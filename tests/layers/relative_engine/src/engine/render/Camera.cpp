#include "engine/render/Camera.hpp"

#include <SDL.h>

#include "detail/CameraMath.hpp"
#include "../../game/GameCtrl.hpp"
