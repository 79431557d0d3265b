// An engine room's detail/ folder is its own.
#include "engine/scene/detail/EnabledList.hpp"
