#pragma once
// The engine services every run of the game has, created in one place and wired to each other.

namespace eng {
class Engine;
}

namespace app {

struct SystemsSettings {
  int width = 1334;  // logical screen size, pixels
  int height = 750;
  bool headless = true;
};

void AddEngineSystems(eng::Engine& engine, const SystemsSettings& settings);

}  // namespace app
