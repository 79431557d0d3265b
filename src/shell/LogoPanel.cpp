/*
 * Notes the game time in Start and lets Update load NextScene once the delay has passed; loading_
 * keeps later frames from requesting it again.
 */
#include "shell/LogoPanel.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Time.hpp"

void LogoPanel::Start() {
  startedAt_ = eng::Time::Now();
}

void LogoPanel::Update() {
  if (loading_ || eng::Time::Now() - startedAt_ < logoDurTime) return;
  loading_ = true;
  eng::Engine::Get().LoadScene(NextScene);
}

void LogoPanel::Bind(eng::TypeBuilder<LogoPanel>& b) {
  b.Field("logoDurTime", &LogoPanel::logoDurTime).Field("NextScene", &LogoPanel::NextScene);
}
