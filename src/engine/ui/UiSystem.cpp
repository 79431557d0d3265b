/*
 * Keeps the sorted canvas list and turns it into draw items, and finds, rasterises and caches the
 * pictures widgets draw. Collect brings screen size, density and renderer up to date before it
 * calls Draw, so pictures requested during that draw match the current screen. Full paths and grey
 * textures are cached here, while coloured pictures come from the TextureCache. EndFrame arranges
 * grids from the outside in. The system runs on a render system or standalone, and the last one
 * built becomes the current one.
 */
#include "engine/ui/UiSystem.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/Resources.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/InputField.hpp"

namespace eng {
namespace {

// The length test comes first so that the pointer never starts before the string. The match
// ignores case, so "Panel.SVG" counts.
bool IsSvg(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

// Rec. 601 luma, keeping alpha: the "greyed out" look of a locked or unavailable item.
void Desaturate(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* p = row + x * 4;  // RGBA32: bytes R, G, B, A
      // Pure red (255, 0, 0) gives 76.245, so 76; white stays 255 because the weights add up to 1.
      const auto l = static_cast<Uint8>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
      p[0] = p[1] = p[2] = l;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

int Depth(const Node* n) {
  int depth = 0;
  for (const Node* up = n->Parent(); up; up = up->Parent()) ++depth;
  return depth;
}

}  // namespace

// Members are initialised in the order the class declares them, and each text object here is built
// from the one before it: fonts, renderer, cache, then the plain pointers. Reordering those fields
// in the header would break this.
UiSystem::UiSystem(SDL_Renderer* renderer, TextureCache* textures)
    : renderer_(renderer),
      textures_(textures),
      ownFonts_(std::make_unique<FontLibrary>()),
      ownText_(std::make_unique<TextRenderer>(*ownFonts_)),
      ownTextImages_(std::make_unique<TextCache>(*ownText_, nullptr)),
      text_(ownText_.get()),
      textImages_(ownTextImages_.get()) {
  current_ = this;
}

UiSystem::UiSystem(RenderSystem& render)
    : renderer_(render.SdlRenderer()),
      textures_(render.Ok() ? &render.Textures() : nullptr),
      render_(&render),
      text_(&render.Text()),
      textImages_(&render.TextImages()) {
  current_ = this;
  screen_ = {static_cast<float>(render.LogicalSize().w), static_cast<float>(render.LogicalSize().h)};
  density_ = render.PixelDensity();
  render.AddLayer(this);
}

UiSystem::~UiSystem() {
  if (render_) render_->RemoveLayer(this);
  for (Canvas* c : canvases_) c->system_ = nullptr;
  // A later system may have taken over as the current one; that one stays in place.
  if (current_ == this) current_ = nullptr;
}

void UiSystem::Collect(DrawList& list, const Camera2D& camera) {
  if (camera.screenSize.x > 0 && camera.screenSize.y > 0) screen_ = camera.screenSize;
  if (render_) {
    SetPixelDensity(render_->PixelDensity());
    // A new screen means a new renderer: pictures made for the old one are gone.
    if (render_->SdlRenderer() != renderer_ || render_->ScreenGeneration() != screenGeneration_) {
      // The generation is compared as well as the pointer because a new renderer can be allocated
      // at the old one's address.
      screenGeneration_ = render_->ScreenGeneration();
      renderer_ = render_->SdlRenderer();
      textures_ = render_->Ok() ? &render_->Textures() : nullptr;
      greys_.clear();
      ++rendererGeneration_;
    }
  }
  Draw(list);
}

TextLang UiSystem::Resolve(UiLanguage lang) {
  switch (lang) {
    case UiLanguage::SimplifiedChinese: return TextLang::SimplifiedChinese;
    case UiLanguage::TraditionalChinese: return TextLang::TraditionalChinese;
    case UiLanguage::Latin: return TextLang::Latin;
    case UiLanguage::Default: break;
  }
  return defaultLang_;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  SortCanvases();
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::SortCanvases() {
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::EndFrame() {
  // The grids under this system's canvases (each node's first grid, as a search of the canvases'
  // trees would find it). Grids are few and trees are large, so the list of grids that are on
  // is filtered rather than the trees searched.
  gridsDue_.clear();
  for (GridLayout* grid : GridLayout::Enabled()) {
    if (!grid->IsActiveAndEnabled() || grid->node()->GetComponent<GridLayout>() != grid) continue;
    // Starts at the grid's own node, so a grid on the canvas node itself counts. The break keeps a
    // grid below nested canvases from being listed twice.
    for (const Node* up = grid->node(); up; up = up->Parent())
      if (std::any_of(canvases_.begin(), canvases_.end(), [up](const Canvas* c) { return c->node() == up; })) {
        gridsDue_.emplace_back(Depth(grid->node()), grid);
        break;
      }
  }
  // Outer grids first: a grid sizes the cells that an inner grid then fills. Grids on separate
  // branches touch nothing of each other, so this gives what a walk from the roots gives.
  std::stable_sort(gridsDue_.begin(), gridsDue_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, grid] : gridsDue_) grid->Arrange();
}

void UiSystem::Draw(DrawList& list) {
  // sortingOrder can change after a canvas was added, so the order is renewed before drawing.
  SortCanvases();
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.ui = this;
  for (Canvas* c : canvases_) c->Draw(ctx);
  navigator_.Draw(list, {DrawSpace::Screen, std::numeric_limits<int>::max(), 0});
}

std::string UiSystem::FindPicture(const std::string& path) {
  auto rel = Resources::Find(path, {"", ".svg", ".png"});
  if (!rel) return {};
  auto full = Resources::FullPath(*rel);
  return full ? full->string() : std::string{};
}

Vec2 UiSystem::NaturalSize(const std::string& path) {
  const std::string full = FindPicture(path);
  if (full.empty()) return {};
  if (IsSvg(full)) {
    auto rel = Resources::Find(path, {"", ".svg"});
    auto text = rel ? Resources::ReadText(*rel) : std::nullopt;
    return text ? TextureCache::SvgNaturalSize(*text) : Vec2{};
  }
  SDL_Surface* s = IMG_Load(full.c_str());
  if (!s) return {};
  Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return size;
}

TextureHandle UiSystem::Picture(const std::string& path, Vec2 shownPixels, bool grey) {
  if (!renderer_ || !textures_) return nullptr;
  // Misses are stored too, as an empty path, so a file that appears later is not found through
  // this cache.
  auto found = paths_.find(path);
  if (found == paths_.end()) found = paths_.emplace(path, FindPicture(path)).first;
  const std::string& full = found->second;
  if (full.empty()) {
    Log::ErrorS("UI: missing picture ", path);
    return textures_->Placeholder();
  }
  // A width of 100.4 at density 2 becomes 201 pixels. The sign is dropped, so a negative size
  // rasterises like a positive one.
  const int w = static_cast<int>(std::lround(std::fabs(shownPixels.x) * density_));
  const int h = static_cast<int>(std::lround(std::fabs(shownPixels.y) * density_));
  if (!grey) return textures_->Load(full, w, h);

  const bool svg = IsSvg(full);
  // An SVG is rasterised per size, so the size is part of its key, as in "Panel.svg|200x80"; other
  // pictures are greyed at their own size and share one entry.
  const std::string key = svg ? full + '|' + std::to_string(w) + 'x' + std::to_string(h) : full;
  if (auto it = greys_.find(key); it != greys_.end()) return it->second;
  SDL_Surface* raw = nullptr;
  Vec2 natural{};
  if (svg) {
    if (auto text = Resources::ReadText(*Resources::Find(path, {"", ".svg"}))) {
      natural = TextureCache::SvgNaturalSize(*text);
      // The stream reads straight from `text`, which must stay alive until the image is decoded.
      SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
      raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
      if (rw) SDL_RWclose(rw);
    }
  } else {
    raw = IMG_Load(full.c_str());
    if (raw) natural = {static_cast<float>(raw->w), static_cast<float>(raw->h)};
  }
  // Desaturate steps four bytes per pixel in R, G, B, A order, so the surface is converted first.
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) {
    Log::ErrorS("UI: cannot read picture ", full, ": ", IMG_GetError());
    return textures_->Placeholder();
  }
  Desaturate(rgba);
  auto texture = Texture::FromSurface(renderer_, rgba, natural, full + " (grey)");
  SDL_FreeSurface(rgba);
  // Placeholders are not stored in greys_, so the next request tries again.
  if (!texture) return textures_->Placeholder();
  greys_.emplace(key, texture);
  return texture;
}

void UiSystem::SetFocus(InputField* field) {
  InputField* old = Focus();
  if (old == field) return;
  // Set before the old field hears of it, so Focus() already returns the new field inside
  // OnFocusLost. A null field clears the focus.
  focus_ = field;
  if (old) old->OnFocusLost();
}

InputField* UiSystem::Focus() const { return static_cast<InputField*>(focus_.Get()); }

}  // namespace eng
