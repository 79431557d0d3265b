#pragma once
// A picture named by its data path without extension, resolved to its file and natural size once
// per name: the renderers ask every frame, the disk is read when the name changes.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/Math.hpp"

namespace eng {

class PictureFile {
 public:
  // Resolves `picture` with the first of `exts` that exists, unless it is the name resolved
  // last; true when it resolved anew. A missing file is one line starting with `who`.
  bool Resolve(const std::string& picture, std::initializer_list<std::string_view> exts, const char* who);
  // The next Resolve reads again (the picture's file may have changed).
  void Forget() { resolved_ = false; }

  std::string file;  // full path, empty when missing
  Vec2 natural{};    // picture pixels; 0, 0 when unknown

 private:
  std::string for_;
  bool resolved_ = false;
};

}  // namespace eng
