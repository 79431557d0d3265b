// What core may include: itself, the engine's public headers, and the libraries it links. The
// fixtures beside this one fail for their one include, not for how they are compiled.
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "core/Util.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/scene/Node.hpp"
