#pragma once
// A per-level marker that level templates may carry; it has no data and no behaviour.
#include "engine/scene/Component.hpp"

class LevelCtrl : public eng::Component {};
