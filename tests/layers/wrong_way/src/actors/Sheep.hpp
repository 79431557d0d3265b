#pragma once
#include "ui/Panel.hpp"
#include "engine/gfx/Window.hpp"
