#include "core/Util.hpp"
