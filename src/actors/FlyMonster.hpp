#pragma once
// Marks a flying monster in level data; it has no behaviour of its own.
#include "engine/scene/Component.hpp"

class FlyMonster : public eng::Component {};
