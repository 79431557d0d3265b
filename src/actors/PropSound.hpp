#pragma once
// The one place props and event components play a sound effect: once, not looping, volume 1.
#include <string>

void PlayPropSound(const std::string& name);
