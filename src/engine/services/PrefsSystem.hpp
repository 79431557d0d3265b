#pragma once
// Puts gathered preference changes on disk: once their half second has passed (checked at the
// end of every frame) and when the engine goes.
#include "engine/scene/Engine.hpp"
#include "engine/services/Prefs.hpp"

namespace eng {

class PrefsSystem : public EngineSystem {
 public:
  PrefsSystem() = default;
  ~PrefsSystem() override { Prefs::Flush(); }
  PrefsSystem(const PrefsSystem&) = delete;
  PrefsSystem& operator=(const PrefsSystem&) = delete;
  void EndFrame() override { Prefs::FlushIfDue(); }
};

}  // namespace eng
