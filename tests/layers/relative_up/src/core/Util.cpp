#include "core/Util.hpp"

#include <vector>

#include "engine/scene/Node.hpp"
#include "Util.hpp"
#include "../ui/PlayUI.hpp"
