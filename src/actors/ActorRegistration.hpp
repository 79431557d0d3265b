#pragma once
// Registers the character controllers (PlayerCtrlBase, PlayerCtrl, NPCCtrl) and the key enums.
namespace eng {
class TypeRegistry;
}

void RegisterActorComponents(eng::TypeRegistry& registry);
