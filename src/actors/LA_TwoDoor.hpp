#pragma once
// Marks the two-door level's root; it has no data and no behaviour.
#include "engine/scene/Component.hpp"

class LA_TwoDoor : public eng::Component {};
