#pragma once
// The plain event component: level data may carry it; it has no data and does nothing.
#include "engine/Component.hpp"

class EventBase : public eng::Component {};
