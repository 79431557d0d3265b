/*
 * Registers the shell's enums and components with the type registry. Each component goes in under
 * an explicit string, so renaming a class here does not change the name it is registered by.
 */
#include "shell/ShellRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "shell/LogoPanel.hpp"
#include "shell/Main.hpp"
#include "shell/PeltoManager.hpp"
#include "shell/PeltoManagerTrigger.hpp"
#include "shell/PeltoUpdatePanel.hpp"
#include "shell/SplashVideo.hpp"

void RegisterShellComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EChannelType>();
  r.RegisterEnum<EGameType>();
  r.RegisterEnum<EPeltoState>();
  r.Register<Main>("Main");
  r.Register<PeltoUpdatePanel>("PeltoUpdatePanel");
  r.Register<PeltoManager>("PeltoManager");
  r.Register<PeltoManagerTrigger>("PeltoManagerTrigger");
  r.Register<LogoPanel>("LogoPanel");
  r.Register<SplashVideo>("SplashVideo");
}
