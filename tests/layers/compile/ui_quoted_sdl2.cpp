#include "SDL2/SDL_events.h"
