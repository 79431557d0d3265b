#include "game/Flow.hpp"
#include "ui/Panel.hpp"
