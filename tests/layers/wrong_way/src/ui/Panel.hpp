#pragma once
#include "actors/Sheep.hpp"
#include "game/Flow.hpp"
