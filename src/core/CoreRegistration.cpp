#include "core/CoreRegistration.hpp"

#include "core/EventManager.hpp"
#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"

void RegisterCoreComponents(eng::TypeRegistry& registry) {
  registry.RegisterEnum<SystemLanguage>("SystemLanguage", {{"Unknown", 0},
                                                           {"Chinese", 1},
                                                           {"ChineseSimplified", 2},
                                                           {"ChineseTraditional", 3},
                                                           {"English", 4},
                                                           {"Japanese", 5},
                                                           {"Korean", 6},
                                                           {"French", 7},
                                                           {"German", 8},
                                                           {"Spanish", 9},
                                                           {"Portuguese", 10},
                                                           {"Russian", 11},
                                                           {"Italian", 12}});
  // curLanguage is chosen in code at wake-up; data reads it only.
  registry.Register<Localization>("Localization")
      .Field("languages", &Localization::languages)
      .Property("curLanguage", [](const Localization& l) { return l.curLanguage; });
  registry.Register<VexoEvent::EventManager>("EventManager");
}
