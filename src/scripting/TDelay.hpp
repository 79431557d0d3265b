#pragma once
// A relay with no sensing of its own: another list calls its OnTrigger, and its delay,
// conditions and limit shape when its own list runs.
#include "scripting/TBase.hpp"

class TDelay : public TBase {};
