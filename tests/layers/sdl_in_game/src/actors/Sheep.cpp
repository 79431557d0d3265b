#include <SDL.h>
#include "engine/audio/Mixer.hpp"
