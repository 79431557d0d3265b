#pragma once
#include "engine/render/Camera.hpp"
