/*
 * Checks for the R key each frame and loads the current scene again.
 */
#include "actors/Reset.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"

void Reset::Update() {
  auto* input = eng::InputSystem::Current();
  if (!input || !input->GetKeyDown(eng::Key::R)) return;
  auto& engine = eng::Engine::Get();
  // An empty name leaves nothing to reload.
  if (!engine.CurrentSceneName().empty()) engine.LoadScene(engine.CurrentSceneName());
}
