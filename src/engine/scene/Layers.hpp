#pragma once
// Layer names (0-31) from data/project.json, so data can say "Player" instead of 8.
#include <array>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static void SetName(int layer, std::string name);
  static const std::string& Name(int layer);
  // -1 when no layer has this name.
  static int FromName(std::string_view name);
  static void Reset();

 private:
  static std::array<std::string, 32>& Names();
};

}  // namespace eng
