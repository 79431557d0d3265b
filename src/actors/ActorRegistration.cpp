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

  // The jump count, dying flag and aim are written by code; checks can read them.
  r.Register<PlayerCtrlBase>("PlayerCtrlBase")
      .Field("canControl", &PlayerCtrlBase::canControl)
      .Field("m_MoveSpeed", &PlayerCtrlBase::m_MoveSpeed)
      .Field("m_JumpSpeed", &PlayerCtrlBase::m_JumpSpeed)
      .Field("m_GravityScaleU", &PlayerCtrlBase::m_GravityScaleU)
      .Field("m_GravityScaleD", &PlayerCtrlBase::m_GravityScaleD)
      .Field("m_GroundCheckWidth", &PlayerCtrlBase::m_GroundCheckWidth)
      .Field("groundCheckLayer", &PlayerCtrlBase::groundCheckLayer)
      .Field("m_OnJump", &PlayerCtrlBase::m_OnJump)
      .Field("m_Moving", &PlayerCtrlBase::m_Moving)
      .Field("m_OnSuccess", &PlayerCtrlBase::m_OnSuccess)
      .Field("m_OnFailed", &PlayerCtrlBase::m_OnFailed)
      .Property("m_JumpCount", [](const PlayerCtrlBase& p) { return p.m_JumpCount; })
      .Property("isDying", [](const PlayerCtrlBase& p) { return p.isDying; })
      .Property("m_AimSpeed", [](const PlayerCtrlBase& p) { return p.m_AimSpeed; })
      .Property("m_IsGrounded", [](const PlayerCtrlBase& p) { return p.m_IsGrounded; })
      .Property("m_CurrentJumpCount", [](const PlayerCtrlBase& p) { return p.m_CurrentJumpCount; })
      .Op("Move", &PlayerCtrlBase::Move)
      .Op("Jump", &PlayerCtrlBase::Jump)
      .Op("ForceJump", &PlayerCtrlBase::ForceJump)
      .Op("SwitchGravityScale", &PlayerCtrlBase::SwitchGravityScale)
      .Op("SetCanControl", &PlayerCtrlBase::SetCanControl)
      .Op("Success", &PlayerCtrlBase::Success)
      .Op("Failed", &PlayerCtrlBase::Failed);

  r.Register<PlayerCtrl>("PlayerCtrl", "PlayerCtrlBase")
      .Field("isNpc", &PlayerCtrl::isNpc)
      .Field("m_Left0", &PlayerCtrl::m_Left0)
      .Field("m_Left1", &PlayerCtrl::m_Left1)
      .Field("m_Right0", &PlayerCtrl::m_Right0)
      .Field("m_Right1", &PlayerCtrl::m_Right1)
      .Field("m_Jump0", &PlayerCtrl::m_Jump0)
      .Field("m_Jump1", &PlayerCtrl::m_Jump1)
      .Field("m_Jump2", &PlayerCtrl::m_Jump2)
      .Field("m_Jump3", &PlayerCtrl::m_Jump3)
      .Field("m_JumpPad", &PlayerCtrl::m_JumpPad)
      .Property("prevLTime", [](const PlayerCtrl& p) { return p.prevLTime; })
      .Property("prevRTime", [](const PlayerCtrl& p) { return p.prevRTime; });

  r.Register<NPCCtrl>("NPCCtrl", "PlayerCtrlBase")
      .Field("moveOnStart", &NPCCtrl::moveOnStart)
      .Field("moveDir", &NPCCtrl::moveDir)
      .Property("move", [](const NPCCtrl& n) { return n.move; })
      .Op("NpcMove", &NPCCtrl::NpcMove)
      .Op("NpcStop", &NPCCtrl::NpcStop);
}
