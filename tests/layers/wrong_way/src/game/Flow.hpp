#pragma once
#include "engine/gfx/Window.hpp"
