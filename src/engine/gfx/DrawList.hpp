#pragma once
// One frame's drawing, collected from every sprite, gizmo and UI element, then sorted and drawn by
// Renderer2D. World items are placed through the camera (metres, y up); screen items are in logical
// pixels (origin top-left, y down) and are drawn after every world item.
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/gfx/GfxTypes.hpp"
#include "engine/gfx/Texture.hpp"

namespace eng {

enum class DrawSpace : uint8_t { World, Screen };

struct SpriteDraw {
  TextureHandle texture;
  Vec2 centre{};
  Vec2 size{1.f, 1.f};      // a negative side mirrors the picture along that axis
  float rotationDeg = 0.f;  // counter-clockwise as seen on screen
  Rgba tint = colors::White;
  RectF source{};  // texture pixels to show; empty shows the whole texture
  bool operator==(const SpriteDraw& o) const {
    return texture == o.texture && centre == o.centre && size == o.size && rotationDeg == o.rotationDeg &&
           tint == o.tint && source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
           source.h == o.source.h;
  }
};

struct RectDraw {
  Vec2 centre{};
  Vec2 size{1.f, 1.f};
  float rotationDeg = 0.f;  // counter-clockwise as seen on screen
  Rgba color = colors::White;
  bool filled = true;  // else a one-pixel outline
  bool operator==(const RectDraw&) const = default;
};

struct LineDraw {
  Vec2 from{};
  Vec2 to{};
  Rgba color = colors::White;
  bool operator==(const LineDraw&) const = default;
};

// Sorting key: items draw by (space, layer, order); equal keys keep submission order.
struct DrawKey {
  DrawSpace space = DrawSpace::World;
  int layer = 0;
  int order = 0;
  bool operator==(const DrawKey&) const = default;
};

class DrawList {
 public:
  using Shape = std::variant<SpriteDraw, RectDraw, LineDraw>;
  struct Item {
    DrawKey key;
    Shape shape;
    bool operator==(const Item&) const = default;
  };

  void AddSprite(const SpriteDraw& sprite, DrawKey key = {}) { items_.push_back({key, sprite}); }
  void AddRect(const RectDraw& rect, DrawKey key = {}) { items_.push_back({key, rect}); }
  void AddLine(const LineDraw& line, DrawKey key = {}) { items_.push_back({key, line}); }

  // Keeps the storage for the next frame.
  void Clear() { items_.clear(); }
  size_t Size() const { return items_.size(); }
  const std::vector<Item>& Items() const { return items_; }

  // Indices into Items() in drawing order (stable).
  void SortedOrder(std::vector<uint32_t>& out) const;

 private:
  std::vector<Item> items_;
};

}  // namespace eng
