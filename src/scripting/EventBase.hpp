#pragma once
// The plain event component: level data may carry it; it has no data and does nothing.
#include "engine/scene/Component.hpp"

class EventBase : public eng::Component {};
