#include <box2d/box2d.h>
#include <SDL_mixer.h>
