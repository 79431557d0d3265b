#pragma once
// Registers the game-flow components (GameCtrl, GameCamera, PlayLevel, LevelCtrl) and enums.
namespace eng {
class TypeRegistry;
}

void RegisterGameComponents(eng::TypeRegistry& registry);
