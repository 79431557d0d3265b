/*
 * Keeps one table of 32 names in a function-local static, built on first use, that the setter and
 * both lookups share.
 */
#include "engine/scene/Layers.hpp"

namespace eng {

std::array<std::string, 32>& Layers::Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

const std::string& Layers::Name(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < 32 ? Names()[layer] : empty;
}

int Layers::FromName(std::string_view name) {
  // The lowest index wins when two layers share a name; an empty query gives -1.
  for (int i = 0; i < 32; ++i)
    if (!Names()[i].empty() && Names()[i] == name) return i;
  return -1;
}

void Layers::Reset() {
  Names() = {};
  Names()[0] = "Default";
}

}  // namespace eng
