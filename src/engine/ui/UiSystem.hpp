#pragma once
// The UI's engine service: the screen size canvases lay out against, the pictures and fonts
// widgets draw with, the list of root canvases in drawing order, and the focused input field.
// Without a renderer everything still lays out, hit-tests and takes input; nothing is drawn.
// Destroy it before the renderer it draws with.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/render/RenderLayer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextCache.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/UiTypes.hpp"

struct SDL_Renderer;

namespace eng {

class Canvas;
class GridLayout;
class InputField;
class RenderSystem;
class TextureCache;

// What a widget needs while it adds its draw items.
struct UiDrawContext {
  DrawList* list = nullptr;
  class UiSystem* ui = nullptr;
  int layer = 0;  // the canvas's sorting order
  int order = 0;  // next item's place within the canvas
  DrawKey NextKey() { return {DrawSpace::Screen, layer, order++}; }
};

class UiSystem : public EngineSystem, public RenderLayer {
 public:
  // Canvases on screen draw after the world; pointer layers are asked before the world's.
  static constexpr int kPointerOrder = -1000;

  // Standalone: its own fonts and text images. A null renderer or cache draws nothing.
  UiSystem(SDL_Renderer* renderer = nullptr, TextureCache* textures = nullptr);
  // Draws as one of the render system's layers, with its pictures, fonts and text images, at
  // its screen size and pixel density.
  explicit UiSystem(RenderSystem& render);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Current() { return current_; }

  // Logical screen pixels.
  void SetScreenSize(Vec2 size) { screen_ = size; }
  Vec2 ScreenSize() const { return screen_; }
  // Drawable pixels per logical pixel: pictures and text are rasterised this much finer.
  void SetPixelDensity(float d) { density_ = d > 0 ? d : 1.f; }
  float PixelDensity() const { return density_; }

  // The language of texts that do not name their own; set by localization.
  static void SetDefaultLanguage(TextLang lang) { defaultLang_ = lang; }
  static TextLang DefaultLanguage() { return defaultLang_; }
  static TextLang Resolve(UiLanguage lang);
  // The larger-text setting: labels grow by this much (>= 1), each only as far as it still fits
  // its rectangle.
  static void SetTextScale(float scale) { textScale_ = scale >= 1.f && scale < 4.f ? scale : 1.f; }
  static float TextScale() { return textScale_; }

  SDL_Renderer* Renderer() const { return renderer_; }
  // Changes whenever the renderer is replaced, so widgets drop textures made for the old one.
  int RendererGeneration() const { return rendererGeneration_; }
  TextureCache* Textures() const { return textures_; }
  TextRenderer& Text() { return *text_; }
  TextCache& TextImages() { return *textImages_; }

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Root canvases by sorting order (equal orders keep the order they were enabled in).
  void SortCanvases();

  // Grid layouts arrange their children once the frame's moves are done.
  void EndFrame() override;
  // Adds every root canvas's items, in screen space.
  void Draw(DrawList& list);
  // As a render layer: follows the picture's size, then draws.
  void Collect(DrawList& list, const Camera2D& camera) override;

  // A picture below data/ ("UI/Art/UI/Panel.svg"; the extension may be left off) rasterised for
  // `shownPixels` logical pixels; in grey when asked. Null without a renderer or texture cache.
  TextureHandle Picture(const std::string& path, Vec2 shownPixels, bool grey);
  // The picture's own size (an SVG's viewBox, a PNG's pixels); 0, 0 when it cannot be read.
  static Vec2 NaturalSize(const std::string& path);
  // Full path of a picture below data/, or empty.
  static std::string FindPicture(const std::string& path);

  void SetFocus(InputField* field);
  InputField* Focus() const;

  // Keyboard and controller focus over the buttons of the topmost screen; its ring draws above
  // every canvas.
  FocusNavigator& Navigator() { return navigator_; }

 private:
  static inline UiSystem* current_ = nullptr;
  static inline TextLang defaultLang_ = TextLang::Latin;
  static inline float textScale_ = 1.f;
  SDL_Renderer* renderer_;
  TextureCache* textures_;
  RenderSystem* render_ = nullptr;
  // Standalone only.
  std::unique_ptr<FontLibrary> ownFonts_;
  std::unique_ptr<TextRenderer> ownText_;
  std::unique_ptr<TextCache> ownTextImages_;
  TextRenderer* text_ = nullptr;
  TextCache* textImages_ = nullptr;  // surfaces; each widget keeps its own texture
  Vec2 screen_{1334, 750};
  float density_ = 1.f;
  int rendererGeneration_ = 0;
  int screenGeneration_ = 0;  // of the render system's screen, last seen
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<int, GridLayout*>> gridsDue_;  // depth and grid, reused each frame
  std::unordered_map<std::string, std::shared_ptr<Texture>> greys_;
  std::unordered_map<std::string, std::string> paths_;  // picture name -> full path, "" if missing
  Handle<Object> focus_;
  FocusNavigator navigator_;
};

}  // namespace eng
