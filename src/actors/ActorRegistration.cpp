#include "actors/ActorRegistration.hpp"

#include <string>
#include <utility>
#include <vector>

#include "actors/NPCCtrl.hpp"
#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"

namespace {
std::vector<std::pair<std::string, int>> KeyNames() {
  std::vector<std::pair<std::string, int>> out;
  for (int k = 0; k < static_cast<int>(eng::Key::Count); ++k)
    out.emplace_back(std::string(eng::KeyName(static_cast<eng::Key>(k))), k);
  return out;
}
}  // namespace

void RegisterActorComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<eng::Key>("Key", KeyNames());
  r.RegisterEnum<eng::PadButton>("PadButton", {{"A", 0},
                                               {"B", 1},
                                               {"X", 2},
                                               {"Y", 3},
                                               {"Back", 4},
                                               {"Guide", 5},
                                               {"Start", 6},
                                               {"LeftStick", 7},
                                               {"RightStick", 8},
                                               {"LeftShoulder", 9},
                                               {"RightShoulder", 10},
                                               {"DPadUp", 11},
                                               {"DPadDown", 12},
                                               {"DPadLeft", 13},
                                               {"DPadRight", 14}});

  r.Register<PlayerCtrlBase>("PlayerCtrlBase");
  r.Register<PlayerCtrl>("PlayerCtrl", "PlayerCtrlBase");
  r.Register<NPCCtrl>("NPCCtrl", "PlayerCtrlBase");
}
