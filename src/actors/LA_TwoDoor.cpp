#include "actors/LA_TwoDoor.hpp"
