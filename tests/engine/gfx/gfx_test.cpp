#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/FramePacing.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/detail/RenderTarget.hpp"
#include "engine/gfx/Renderer2D.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/gfx/Window.hpp"
#include "engine/services/Log.hpp"

namespace {

using eng::Camera2D;
using eng::DrawKey;
using eng::DrawSpace;
using eng::Rgba;
using eng::Vec2;
namespace colors = eng::colors;

// One name per process: ctest runs this binary whole and test by test side by side.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::path(testing::TempDir()) / ("gfx_test_" + std::to_string(::getpid()) + "_" + name);
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Counts error lines while alive.
struct ErrorCounter {
  int errors = 0;
  ErrorCounter() {
    eng::Log::SetSink(
        [this](eng::LogLevel level, const std::string&) { errors += level == eng::LogLevel::Error; });
  }
  ~ErrorCounter() { eng::Log::SetSink(nullptr); }
};

// ---------------------------------------------------------------------------------------------
// Camera math

struct CameraCase {
  float size;
  Vec2 position;
  Vec2 screen;
  Vec2 world;
  Vec2 expectedScreen;
};

TEST(Camera2D, WorldToScreenAndBack) {
  const CameraCase cases[] = {
      // centre of view maps to the screen centre
      {5.f, {0.f, 0.f}, {1334.f, 750.f}, {0.f, 0.f}, {667.f, 375.f}},
      {5.f, {12.f, -3.f}, {1334.f, 750.f}, {12.f, -3.f}, {667.f, 375.f}},
      // +size world units up is the top edge, -size the bottom edge
      {5.f, {0.f, 0.f}, {1334.f, 750.f}, {0.f, 5.f}, {667.f, 0.f}},
      {9.f, {2.f, 1.f}, {1024.f, 768.f}, {2.f, -8.f}, {512.f, 768.f}},
      // the left and right edges lie size * aspect away from the centre
      {5.f, {0.f, 0.f}, {1334.f, 750.f}, {-5.f * 1334.f / 750.f, 0.f}, {0.f, 375.f}},
      {6.5f, {1.f, 0.f}, {1600.f, 1000.f}, {1.f + 6.5f * 1.6f, 6.5f}, {1600.f, 0.f}},
      // a tall (portrait) screen
      {5.f, {0.f, 0.f}, {750.f, 1334.f}, {1.f, -1.f}, {375.f + 1334.f / 10.f, 667.f + 1334.f / 10.f}},
  };
  for (const auto& c : cases) {
    Camera2D camera{c.size, c.position, c.screen};
    SCOPED_TRACE(testing::Message() << "size " << c.size << " screen " << c.screen.x << "x" << c.screen.y
                                    << " world " << c.world.x << "," << c.world.y);
    const Vec2 s = camera.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.expectedScreen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.expectedScreen.y, 1e-3f);
    const Vec2 back = camera.ScreenToWorld(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
}

TEST(Camera2D, VisibleRectSpansTheScreen) {
  const Camera2D cameras[] = {{5.f, {0.f, 0.f}, {1334.f, 750.f}},
                              {9.f, {-4.f, 2.5f}, {1024.f, 768.f}},
                              {5.f, {3.f, 3.f}, {750.f, 1334.f}}};
  for (const auto& camera : cameras) {
    const eng::RectF r = camera.VisibleWorldRect();
    EXPECT_NEAR(r.h, 2.f * camera.orthographicSize, 1e-4f);
    EXPECT_NEAR(r.w / r.h, camera.Aspect(), 1e-4f);
    const Vec2 bottomLeft = camera.WorldToScreen(r.x, r.y);
    const Vec2 topRight = camera.WorldToScreen(r.x + r.w, r.y + r.h);
    EXPECT_NEAR(bottomLeft.x, 0.f, 1e-2f);
    EXPECT_NEAR(bottomLeft.y, camera.screenSize.y, 1e-2f);
    EXPECT_NEAR(topRight.x, camera.screenSize.x, 1e-2f);
    EXPECT_NEAR(topRight.y, 0.f, 1e-2f);
  }
}

TEST(Camera2D, DegenerateCameraDoesNotDivideByZero) {
  Camera2D camera{0.f, {1.f, 2.f}, {100.f, 100.f}};
  EXPECT_EQ(camera.ScreenToWorld(10.f, 10.f), (Vec2{1.f, 2.f}));
}

TEST(SvgNaturalSize, ReadsViewBoxElseWidthAndHeight) {
  const struct {
    const char* svg;
    Vec2 expected;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"></svg>)", {40.f, 20.f}},
      {R"(<?xml version="1.0"?><svg viewBox='-5,-5, 12.5,30' width="99"></svg>)", {12.5f, 30.f}},
      {R"(<svg stroke-width="3" width="64px" height="32px"></svg>)", {64.f, 32.f}},
      {R"(<svg><rect viewBox="0 0 9 9"/></svg>)", {0.f, 0.f}},
      {"not a picture", {0.f, 0.f}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::TextureCache::SvgNaturalSize(c.svg), c.expected) << c.svg;
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing, headless and in a window (the dummy video driver gives the window a software renderer)

constexpr Rgba kClear{10, 20, 30, 255};
constexpr int kW = 200;  // logical pixels
constexpr int kH = 100;

// Camera with 10 logical pixels per metre, origin at the screen centre.
Camera2D TestCamera() {
  return Camera2D{5.f, {0.f, 0.f}, {static_cast<float>(kW), static_cast<float>(kH)}};
}

class Gfx : public testing::Test {
 protected:
  void SetUp() override {
    window_ = eng::Window::Create({kW, kH, true});
    ASSERT_NE(window_, nullptr);
    renderer_ = std::make_unique<eng::Renderer2D>(window_->Renderer());
    renderer_->SetClearColor(kClear);
  }

  eng::TextureHandle Solid(Rgba c, int w = 4, int h = 4) {
    return eng::Texture::FromImage(window_->Renderer(), eng::Image(w, h, c), "solid");
  }

  eng::Image Draw(const eng::DrawList& list) {
    renderer_->Render(list, TestCamera());
    return window_->CaptureScreen();
  }

  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::Renderer2D> renderer_;
};

// A 2 x 2 m red quad at world (3, 2) covers screen x 120..140, y 20..40.
void ExpectRedQuadOnly(const eng::Image& image) {
  ASSERT_EQ(image.width, kW);
  ASSERT_EQ(image.height, kH);
  const struct {
    int x, y;
    bool red;
  } probes[] = {{130, 30, true},  {121, 21, true},  {138, 38, true},  {118, 30, false}, {142, 30, false},
                {130, 18, false}, {130, 42, false}, {100, 50, false}, {0, 0, false},    {199, 99, false}};
  for (const auto& p : probes) {
    EXPECT_EQ(image.At(p.x, p.y), p.red ? colors::Red : kClear) << "at " << p.x << "," << p.y;
  }
}

TEST_F(Gfx, QuadLandsAtItsWorldPositionInEveryOutput) {
  eng::DrawList list;
  // White art tinted red, so the tint is exercised too.
  list.AddSprite({Solid(colors::White), {3.f, 2.f}, {2.f, 2.f}, 0.f, colors::Red});

  SCOPED_TRACE("headless screen");
  ExpectRedQuadOnly(Draw(list));

  SCOPED_TRACE("render target");
  auto target = eng::RenderTarget::Create(window_->Renderer(), kW, kH);
  ASSERT_NE(target, nullptr);
  renderer_->RenderTo(*target, list, TestCamera());
  ExpectRedQuadOnly(target->ReadPixels());
  // Drawing into the target left the screen alone.
  ExpectRedQuadOnly(window_->CaptureScreen());
}

TEST(GfxWindow, WindowDrawsLikeHeadless) {
  auto window = eng::Window::Create({kW, kH, false});
  if (!window) GTEST_SKIP() << "no video driver for a window here";
  EXPECT_FALSE(window->Headless());
  EXPECT_EQ(window->LogicalSize(), (eng::SizeI{kW, kH}));
  EXPECT_GT(window->PixelDensity(), 0.f);

  eng::Renderer2D renderer(window->Renderer());
  renderer.SetClearColor(kClear);
  auto white = eng::Texture::FromImage(window->Renderer(), eng::Image(4, 4, colors::White), "solid");
  eng::DrawList list;
  list.AddSprite({white, {3.f, 2.f}, {2.f, 2.f}, 0.f, colors::Red});
  renderer.Render(list, TestCamera());
  {
    SCOPED_TRACE("window at its logical size");
    ExpectRedQuadOnly(window->CaptureScreen());
  }

  // The offscreen driver's GL surface keeps its first size, so a resize cannot be shown there.
  if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") return;
  // Twice as wide and four times as tall: scaled 2x and letterboxed; the capture is still logical.
  SDL_SetWindowSize(window->SdlWindow(), 2 * kW, 4 * kH);
  // A real display resizes asynchronously; give it a few presented frames to catch up.
  for (int frame = 0; frame < 5; ++frame) {
    renderer.Render(list, TestCamera());
    window->Present();
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  EXPECT_FLOAT_EQ(window->PixelDensity(), 2.f);
  renderer.Render(list, TestCamera());
  {
    SCOPED_TRACE("window scaled and letterboxed");
    ExpectRedQuadOnly(window->CaptureScreen());
  }
  {
    SCOPED_TRACE("the bars above and below the view take the bar colour, not the level's sky");
    SDL_Renderer* r = window->Renderer();
    SDL_RenderSetLogicalSize(r, 0, 0);  // read whole-window pixels
    const Rgba bars = renderer.BarColor();
    for (int y : {5, 4 * kH - 5}) {
      uint8_t px[4] = {};
      const SDL_Rect at{kW, y, 1, 1};
      ASSERT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
      EXPECT_EQ((Rgba{px[0], px[1], px[2], 255}), bars) << "at y " << y;
    }
    uint8_t px[4] = {};
    const SDL_Rect inside{kW, 2 * kH, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(r, &inside, SDL_PIXELFORMAT_RGBA32, px, 4), 0);
    EXPECT_EQ((Rgba{px[0], px[1], px[2], 255}), kClear);
    SDL_RenderSetLogicalSize(r, kW, kH);
  }

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  const bool before = window->IsFullscreen();
  EXPECT_TRUE(window->HandleEvent(f11));
  EXPECT_NE(window->IsFullscreen(), before);
  window->ToggleFullscreen();
  EXPECT_EQ(window->IsFullscreen(), before);
}

#ifdef __linux__
TEST(GfxWindow, GraphicsDeviceIsFoundByItsDeviceNodes) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::vector<const char*> nodes;  // made under the fake device folder
    bool found;
  } cases[] = {
      {"no nodes at all", {}, false},
      {"an empty dri folder", {"dri/"}, false},
      {"only unrelated nodes", {"null", "dri/by-path/"}, false},
      {"a display card", {"dri/card0"}, true},
      {"a render node alone", {"dri/renderD128"}, true},
      {"the NVIDIA driver's own node", {"nvidiactl"}, true},
      {"WSL's GPU bridge", {"dxg"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One folder per process: the suite also runs whole, beside its tests run one by one.
    const fs::path dev = TempPath("dev");
    fs::remove_all(dev);
    fs::create_directories(dev);
    for (const char* node : c.nodes) {
      const std::string n = node;
      if (n.back() == '/') {
        fs::create_directories(dev / n);
      } else {
        fs::create_directories((dev / n).parent_path());
        WriteText(dev / n, "");
      }
    }
    EXPECT_EQ(eng::HasGraphicsDevice(dev.string()), c.found);
    fs::remove_all(dev);
  }
  EXPECT_FALSE(eng::HasGraphicsDevice(TempPath("no-such-folder").string()));
}
#endif

TEST_F(Gfx, SortsByLayerThenOrderThenSubmission) {
  const struct {
    const char* name;
    DrawKey first;   // red, submitted first
    DrawKey second;  // green, submitted second, overlapping
    Rgba onTop;
  } cases[] = {
      {"equal keys keep submission order", {DrawSpace::World, 0, 3}, {DrawSpace::World, 0, 3}, colors::Green},
      {"higher order on top", {DrawSpace::World, 0, 1}, {DrawSpace::World, 0, 0}, colors::Red},
      {"negative order below", {DrawSpace::World, 0, 0}, {DrawSpace::World, 0, -1}, colors::Red},
      {"layer beats order", {DrawSpace::World, 1, -5}, {DrawSpace::World, 0, 5}, colors::Red},
      {"screen items over world items", {DrawSpace::Screen, -9, 0}, {DrawSpace::World, 9, 0}, colors::Red},
  };
  auto red = Solid(colors::Red);
  auto green = Solid(colors::Green);
  for (const auto& c : cases) {
    eng::DrawList list;
    // Same place on screen whichever space: world (0, 0) is screen (100, 50).
    auto add = [&](const eng::TextureHandle& t, DrawKey key) {
      const bool screen = key.space == DrawSpace::Screen;
      list.AddSprite(
          {t, screen ? Vec2{100.f, 50.f} : Vec2{0.f, 0.f}, screen ? Vec2{20.f, 20.f} : Vec2{2.f, 2.f}}, key);
    };
    add(red, c.first);
    add(green, c.second);
    EXPECT_EQ(Draw(list).At(100, 50), c.onTop) << c.name;
  }
}

TEST_F(Gfx, RotationTurnsCounterClockwiseAndNegativeSizeMirrors) {
  // Art with one colour per quadrant, drawn as a 2 x 2 m (20 x 20 px) sprite at the screen centre.
  constexpr Rgba R = colors::Red, B = colors::Blue, G = colors::Green, W = colors::White;
  eng::Image art(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) art.Set(x, y, y < 8 ? (x < 8 ? R : B) : (x < 8 ? G : W));
  }
  auto texture = eng::Texture::FromImage(window_->Renderer(), art, "quadrants");
  SDL_SetTextureScaleMode(texture->Sdl(), SDL_ScaleModeNearest);
  const struct {
    float rotation;
    Vec2 size;
    Rgba topLeft, topRight, bottomLeft, bottomRight;
    eng::RectF source{};
  } cases[] = {
      {0.f, {2.f, 2.f}, R, B, G, W},
      {0.f, {-2.f, 2.f}, B, R, W, G},
      {0.f, {2.f, -2.f}, G, W, R, B},
      {90.f, {2.f, 2.f}, B, W, R, G},
      {-90.f, {2.f, 2.f}, G, R, W, B},
      // a part of the texture: one quadrant, or the bottom half mirrored
      {0.f, {2.f, 2.f}, B, B, B, B, {8.f, 0.f, 8.f, 8.f}},
      {0.f, {-2.f, 2.f}, W, G, W, G, {0.f, 8.f, 16.f, 8.f}},
  };
  for (const auto& c : cases) {
    eng::DrawList list;
    list.AddSprite({texture, {0.f, 0.f}, c.size, c.rotation, colors::White, c.source});
    const eng::Image image = Draw(list);
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " size " << c.size.x << "," << c.size.y);
    EXPECT_EQ(image.At(95, 45), c.topLeft);
    EXPECT_EQ(image.At(105, 45), c.topRight);
    EXPECT_EQ(image.At(95, 55), c.bottomLeft);
    EXPECT_EQ(image.At(105, 55), c.bottomRight);
  }
}

TEST_F(Gfx, RectsAndLinesForGizmos) {
  eng::DrawList list;
  list.AddRect({{-5.f, 0.f}, {2.f, 2.f}, 0.f, colors::Green, true});
  list.AddRect({{5.f, 0.f}, {2.f, 2.f}, 45.f, colors::Blue, true});
  list.AddRect({{0.f, 3.f}, {4.f, 2.f}, 0.f, colors::Red, false});
  list.AddLine({{-9.f, -4.f}, {9.f, -4.f}, colors::White});
  const eng::Image image = Draw(list);
  EXPECT_EQ(image.At(50, 50), colors::Green);
  EXPECT_EQ(image.At(150, 50), colors::Blue);
  // A 45 degree diamond reaches farther along the axes than the square would (10 px) ...
  EXPECT_EQ(image.At(162, 50), colors::Blue);
  // ... and leaves the square's corners empty.
  EXPECT_EQ(image.At(158, 42), kClear);
  // Outline: edge drawn, inside empty.
  EXPECT_EQ(image.At(100, 10), colors::Red);
  EXPECT_EQ(image.At(100, 20), kClear);
  EXPECT_EQ(image.At(100, 90), colors::White);
  EXPECT_EQ(image.At(100, 88), kClear);
}

// A window larger than the logical screen scales a software renderer by a fraction: pictures that
// meet there (a nine-sliced button, a row of tiles) still leave no background between them.
TEST(GfxScaled, PicturesThatMeetLeaveNoSeamOnAScaledSoftwareScreen) {
  constexpr int kOutW = 274, kOutH = 137;  // 1.37 screen pixels per logical pixel
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(screen, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
  ASSERT_NE(sdl, nullptr);
  SDL_RenderSetLogicalSize(sdl, kW, kH);
  auto red = eng::Texture::FromImage(sdl, eng::Image(4, 4, colors::Red), "red");
  const int row = kOutH / 2;
  for (DrawSpace space : {DrawSpace::Screen, DrawSpace::World}) {
    // Whatever fraction the shared edge falls on.
    for (int step = 0; step < 10; ++step) {
      const float shift = 0.1f * step;
      eng::DrawList list;
      if (space == DrawSpace::Screen) {
        list.AddSprite({red, {30.f + shift, 50.f}, {40.3f, 20.f}}, {DrawSpace::Screen, 0, 0});
        list.AddSprite({red, {70.25f + shift, 50.f}, {40.2f, 20.f}}, {DrawSpace::Screen, 0, 0});
      } else {
        list.AddSprite({red, {-5.f + 0.1f * shift, 0.f}, {2.03f, 2.f}});
        list.AddSprite({red, {-5.f + 0.1f * shift + 2.03f, 0.f}, {2.03f, 2.f}});
      }
      eng::Renderer2D renderer(sdl);
      renderer.SetClearColor(kClear);
      renderer.Render(list, TestCamera());
      std::vector<uint8_t> px(static_cast<size_t>(kOutW) * 4);
      const SDL_Rect line{0, row, kOutW, 1};
      SDL_RenderSetLogicalSize(sdl, 0, 0);  // read screen pixels
      ASSERT_EQ(SDL_RenderReadPixels(sdl, &line, SDL_PIXELFORMAT_RGBA32, px.data(), kOutW * 4), 0);
      SDL_RenderSetLogicalSize(sdl, kW, kH);
      int first = -1, last = -1, red_pixels = 0;
      for (int x = 0; x < kOutW; ++x) {
        if (px[x * 4] == 255 && px[x * 4 + 1] == 0) {
          if (first < 0) first = x;
          last = x;
          ++red_pixels;
        }
      }
      ASSERT_GE(first, 0);
      EXPECT_EQ(red_pixels, last - first + 1)
          << (space == DrawSpace::Screen ? "screen" : "world") << " pair shifted by " << shift;
    }
  }
  red.reset();  // before its renderer goes
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(screen);
}

// A picture rasterised for its shown size often lands on one screen pixel more or fewer than it
// has; it is then copied pixel for pixel (its last column or row twice, or left out), so what it
// shows is its own pixels, and pictures that meet still leave no seam.
TEST(GfxScaled, PicturesOnePixelOffTheirRasterShowTheirOwnPixels) {
  constexpr int kOutW = 274, kOutH = 137;  // 1.37 screen pixels per logical pixel
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(screen, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
  ASSERT_NE(sdl, nullptr);
  SDL_RenderSetLogicalSize(sdl, kW, kH);
  const int row = kOutH / 2;
  // 20 logical pixels are 27.4 screen pixels: the box is 27 or 28 wide by where it falls.
  for (const int rasterW : {26, 27, 28, 29}) {
    eng::Image art(rasterW, 27, colors::Green);
    for (int y = 0; y < 27; ++y) art.Set(rasterW - 1, y, colors::Blue);  // its last column
    auto tile = eng::Texture::FromImage(sdl, art, "tile");
    for (int step = 0; step < 10; ++step) {
      const float shift = 0.1f * step;
      eng::DrawList list;
      list.AddSprite({tile, {50.f + shift, 50.f}, {20.f, 20.f}}, {DrawSpace::Screen, 0, 0});
      list.AddSprite({tile, {70.f + shift, 50.f}, {20.f, 20.f}}, {DrawSpace::Screen, 0, 0});
      eng::Renderer2D renderer(sdl);
      renderer.SetClearColor(kClear);
      renderer.Render(list, TestCamera());
      std::vector<uint8_t> px(static_cast<size_t>(kOutW) * 4);
      const SDL_Rect line{0, row, kOutW, 1};
      SDL_RenderSetLogicalSize(sdl, 0, 0);  // read screen pixels
      ASSERT_EQ(SDL_RenderReadPixels(sdl, &line, SDL_PIXELFORMAT_RGBA32, px.data(), kOutW * 4), 0);
      SDL_RenderSetLogicalSize(sdl, kW, kH);
      int first = -1, last = -1, blue = 0, mixed = 0;
      for (int x = 0; x < kOutW; ++x) {
        const uint8_t r = px[x * 4], g = px[x * 4 + 1], b = px[x * 4 + 2];
        if (r == kClear.r && g == kClear.g && b == kClear.b) continue;
        if (first < 0) first = x;
        last = x;
        if (b == 255 && g == 0) ++blue;
        else if (!(g == 255 && b == 0)) ++mixed;  // neither of the picture's own colours
      }
      SCOPED_TRACE("raster " + std::to_string(rasterW) + " px, shifted by " + std::to_string(shift));
      ASSERT_GE(first, 0);
      const float left = std::round((50.f + shift - 10.f) * 1.37f), right = std::round((70.f + shift + 10.f) * 1.37f);
      EXPECT_EQ(first, static_cast<int>(left));
      EXPECT_EQ(last + 1, static_cast<int>(right)) << "no seam between them, no pixel past their edges";
      if (rasterW == 27 || rasterW == 28) {  // always within a pixel of the 27 or 28 it covers
        EXPECT_EQ(mixed, 0) << "copied, not stretched";
        EXPECT_GE(blue, 2) << "each picture shows its last column";
      }
    }
    tile.reset();  // before its renderer goes
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(screen);
}

// Asked to, the renderer leaves a frame the same as the one on screen undrawn, and says so; any
// change, a drawing without the ask (a capture) or Invalidate (the window was exposed) draws again.
TEST_F(Gfx, AFrameTheSameAsTheOneShownIsNotDrawnAgain) {
  auto red = Solid(colors::Red);
  eng::DrawList still;
  still.AddSprite({red, {0.f, 0.f}, {2.f, 2.f}});
  eng::DrawList moved;
  moved.AddSprite({red, {1.f, 0.f}, {2.f, 2.f}});
  enum class Before { Nothing, SkipOff, Invalidate };
  const struct {
    const char* what;
    const eng::DrawList* list;
    Before before;
    bool skips;
  } steps[] = {{"first frame", &still, Before::Nothing, false},   {"the same again", &still, Before::Nothing, true},
               {"and again", &still, Before::Nothing, true},      {"a sprite moved", &moved, Before::Nothing, false},
               {"the same as moved", &moved, Before::Nothing, true}, {"after a capture", &moved, Before::SkipOff, false},
               {"after the window was exposed", &moved, Before::Invalidate, false}};
  for (const auto& step : steps) {
    if (step.before == Before::SkipOff) renderer_->Render(*step.list, TestCamera());
    if (step.before == Before::Invalidate) renderer_->Invalidate();
    // A mark the renderer would cover if it drew: it stays only on a frame left undrawn.
    SDL_SetRenderDrawColor(window_->Renderer(), 0, 0, 255, 255);
    const SDL_Rect mark{0, 0, 4, 4};
    SDL_RenderFillRect(window_->Renderer(), &mark);
    renderer_->SetSkipUnchanged(true);
    renderer_->Render(*step.list, TestCamera());
    renderer_->SetSkipUnchanged(false);
    EXPECT_EQ(renderer_->UnchangedLastFrame(), step.skips) << step.what;
    EXPECT_EQ(window_->CaptureScreen().At(1, 1), step.skips ? colors::Blue : kClear) << step.what;
  }
}

TEST_F(Gfx, OffScreenSpritesAreSkipped) {
  eng::DrawList list;
  auto red = Solid(colors::Red);
  list.AddSprite({red, {0.f, 0.f}, {1.f, 1.f}});
  list.AddSprite({red, {20.f, 0.f}, {1.f, 1.f}});         // beyond the right edge (x 10)
  list.AddSprite({red, {10.4f, 0.f}, {1.f, 1.f}, 45.f});  // turned corner reaches in
  Draw(list);
  EXPECT_EQ(renderer_->DrawnLastFrame(), 2u);
}

// ---------------------------------------------------------------------------------------------
// The kept bottom layer: a still run of items drawn once and copied after

// A still scene (half-clear backdrop, turned and tinted sprites, gizmos, screen art) under one
// sprite that moves every frame; `backdropAlpha` lets a bottom item change.
eng::DrawList StillSceneUnderMover(eng::TextureHandle art, int frame, uint8_t backdropAlpha) {
  eng::DrawList list;
  list.AddSprite({art, {0.f, 0.f}, {20.f, 10.f}, 0.f, {90, 160, 220, backdropAlpha}});
  list.AddSprite({art, {-3.3f, 1.1f}, {2.5f, 1.7f}, 33.f, {255, 200, 40, 150}}, {DrawSpace::World, 0, 1});
  list.AddSprite({art, {4.2f, -1.6f}, {-1.9f, 2.3f}, 0.f, {40, 250, 90, 200}}, {DrawSpace::World, 0, 2});
  list.AddRect({{0.5f, -3.f}, {6.f, 0.7f}, 12.f, {250, 250, 250, 120}}, {DrawSpace::World, 0, 3});
  list.AddLine({{-9.f, -4.f}, {9.f, 4.f}, {0, 0, 0, 255}}, {DrawSpace::World, 0, 4});
  list.AddSprite({art, {30.f, 20.f}, {24.f, 16.f}, 0.f, {255, 255, 255, 180}}, {DrawSpace::Screen, 0, 0});
  // The mover goes last, so everything under it is a still run.
  list.AddSprite({art, {-6.f + 0.73f * frame, 0.4f}, {1.3f, 1.3f}, 9.f * frame, {255, 90, 90, 230}},
                 {DrawSpace::Screen, 1, 0});
  return list;
}

TEST_F(Gfx, KeptLayerDrawsTheSamePixelsAsDrawingEverything) {
  // Soft-edged art, so blending shows in every pixel the layer holds.
  eng::Image soft(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      soft.Set(x, y, {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 128,
                      static_cast<uint8_t>(40 + (x + y) * 6)});
  const eng::TextureHandle art = eng::Texture::FromImage(window_->Renderer(), soft, "soft");
  for (int frame = 0; frame < 6; ++frame) {
    const uint8_t backdropAlpha = frame < 3 ? 255 : 200;  // a bottom item changes at frame 3
    const eng::DrawList list = StillSceneUnderMover(art, frame, backdropAlpha);
    const eng::Image kept = Draw(list);
    eng::Renderer2D fresh(window_->Renderer());  // no history: draws every item
    fresh.SetClearColor(kClear);
    fresh.Render(list, TestCamera());
    EXPECT_EQ(fresh.KeptLastFrame(), 0u);
    const eng::Image direct = window_->CaptureScreen();
    EXPECT_TRUE(kept.rgba == direct.rgba) << "frame " << frame << " differs from drawing every item";
    // Frame 0 has no history; frame 1 keeps the still run; the change at 3 breaks it, 4 keeps it
    // again (from the changed backdrop drawn once more), 5 reuses that.
    const bool keeps = frame == 1 || frame == 2 || frame >= 4;
    EXPECT_EQ(renderer_->KeptLastFrame(), keeps ? list.Size() - 1 : 0u) << "frame " << frame;
  }
  EXPECT_EQ(renderer_->LayerBakes(), 2);
}

TEST_F(Gfx, PicturesThatChangeInPlaceAreNeverKept) {
  SDL_Texture* sdl =
      SDL_CreateTexture(window_->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 4, 4);
  ASSERT_NE(sdl, nullptr);
  const auto video = std::make_shared<eng::Texture>(sdl, 4, 4, Vec2{4.f, 4.f}, "video");
  EXPECT_TRUE(video->PixelsChange());
  EXPECT_FALSE(Solid(colors::Red)->PixelsChange());
  for (const Rgba shown : {colors::Red, colors::Green, colors::Blue}) {
    const eng::Image frame(4, 4, shown);
    SDL_UpdateTexture(sdl, nullptr, frame.rgba.data(), 16);
    eng::DrawList list;
    list.AddSprite({video, {0.f, 0.f}, {20.f, 10.f}});  // a video frame filling the screen
    EXPECT_EQ(Draw(list).At(100, 50), shown);
    EXPECT_EQ(renderer_->KeptLastFrame(), 0u);
  }
}

// ---------------------------------------------------------------------------------------------
// Frame rate

TEST(FramePacing, PhoneKeepsTheGamesRateDesktopTakesTheChoiceThenTheDisplay) {
  const struct {
    bool mobile;
    int game, chosen, display, expected;
  } cases[] = {
      {true, 30, 144, 120, 30},   // a phone ignores desktop choices and its display
      {true, 0, 0, 60, 60},       // a phone with no asked rate
      {false, 30, 0, 144, 144},   // desktop default: the display's rate, not the phone's 30
      {false, 30, 75, 144, 75},   // a chosen rate wins
      {false, 30, 0, 0, 60},      // a display that does not say
      {false, 30, 999, 0, 60},    // an impossible choice counts as none
      {false, 30, -5, 50, 50},
      {false, 30, 0, 1000, 60},   // an impossible display rate too
      {false, 30, 240, 60, 240},  // the top of the range is allowed
  };
  for (const auto& c : cases)
    EXPECT_EQ(eng::ChooseFrameRate(c.mobile, c.game, c.chosen, c.display), c.expected)
        << c.mobile << " " << c.game << " " << c.chosen << " " << c.display;
}

// ---------------------------------------------------------------------------------------------
// Texture cache

const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"><rect width="40" height="20" fill="#ff0000"/></svg>)";

TEST_F(Gfx, SvgIsRasterisedOncePerPixelSize) {
  const auto path = TempPath("red.svg").string();
  WriteText(path, kRedSvg);
  eng::TextureCache cache(window_->Renderer());

  const auto big = cache.Load(path, 80, 40);
  const auto small = cache.Load(path, 20, 10);
  ASSERT_TRUE(big && small);
  EXPECT_NE(big, small);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(big->PixelWidth(), 80);
  EXPECT_EQ(big->PixelHeight(), 40);
  EXPECT_EQ(small->PixelWidth(), 20);
  EXPECT_EQ(small->PixelHeight(), 10);
  EXPECT_EQ(big->NaturalSize(), (Vec2{40.f, 20.f}));
  EXPECT_FALSE(big->IsPlaceholder());

  // Shown at 40 x 20 logical pixels on a density-2 screen is the 80 x 40 raster again.
  EXPECT_EQ(cache.LoadForDisplay(path, {40.f, 20.f}, 2.f), big);
  EXPECT_EQ(cache.Size(), 2u);
  // One side 0 keeps the aspect ratio.
  const auto wide = cache.Load(path, 60, 0);
  EXPECT_EQ(wide->PixelHeight(), 30);

  eng::DrawList list;
  list.AddSprite({small, {0.f, 0.f}, {4.f, 2.f}});
  EXPECT_EQ(Draw(list).At(100, 50), colors::Red);
}

TEST_F(Gfx, MissingPictureGivesPlaceholderAndOneError) {
  eng::TextureCache cache(window_->Renderer());
  for (const char* path : {"no/such/picture.svg", "no/such/picture.png"}) {
    ErrorCounter counter;
    const auto first = cache.Load(path, 32, 32);
    const auto again = cache.Load(path, 64, 64);
    ASSERT_TRUE(first && again) << path;
    EXPECT_TRUE(first->IsPlaceholder()) << path;
    EXPECT_EQ(first, again) << path;
    EXPECT_EQ(counter.errors, 1) << path;
  }
  // The placeholder is visible: magenta on screen.
  eng::DrawList list;
  list.AddSprite({cache.Load("no/such/picture.png"), {0.f, 0.f}, {4.f, 4.f}});
  EXPECT_EQ(Draw(list).At(81, 31), colors::Magenta);
}

TEST_F(Gfx, PngLoadsAtItsOwnSizeWhateverIsAsked) {
  const auto path = TempPath("tile.png").string();
  ASSERT_TRUE(eng::SavePNG(eng::Image(6, 3, colors::Green), path));
  eng::TextureCache cache(window_->Renderer());
  const auto a = cache.Load(path, 100, 100);
  const auto b = cache.Load(path);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->PixelWidth(), 6);
  EXPECT_EQ(a->PixelHeight(), 3);
  EXPECT_EQ(cache.Size(), 1u);
}

TEST_F(Gfx, WorkersRasteriseWhatAFrameAsksForAndTheMainThreadUploads) {
  const auto path = TempPath("worked.svg").string();
  WriteText(path, kRedSvg);
  eng::TextureCache direct(window_->Renderer());
  eng::TextureCache worked(window_->Renderer());
  worked.SetWorkers(2);

  // Not waiting: a frame's first ask hands back a stand-in with no pixels while the picture is
  // being made. A worker may beat the asking thread to a small picture, and then the ask takes it
  // at once; the large one first keeps the workers busy, so at least one ask is a stand-in.
  worked.SetWaitForPictures(false);
  const int sizes[][2] = {{2400, 1200}, {80, 40}, {20, 10}, {0, 0}};
  size_t standIns = 0;
  for (const auto& size : sizes) {
    const auto asked = worked.Load(path, size[0], size[1]);
    ASSERT_TRUE(asked);
    if (asked->Sdl() == nullptr) ++standIns;
  }
  EXPECT_GE(standIns, 1u);
  ErrorCounter counter;
  const auto missing = worked.Load("no/such/worked.svg", 8, 8);
  const size_t missingStandIn = missing->Sdl() == nullptr ? 1 : 0;
  EXPECT_TRUE(missingStandIn == 1 || missing->IsPlaceholder());
  // Every stand-in handed back is a miss, and only what was finished is kept.
  EXPECT_EQ(worked.TakeMisses(), standIns + missingStandIn);
  EXPECT_EQ(worked.Size(), std::size(sizes) - standIns);
  worked.FinishPending();
  // Made: the same pixels the calling thread would have made, kept like any picture.
  for (const auto& size : sizes) {
    const auto made = worked.Load(path, size[0], size[1]);
    const auto reference = direct.Load(path, size[0], size[1]);
    ASSERT_NE(made->Sdl(), nullptr);
    EXPECT_EQ(made->PixelWidth(), reference->PixelWidth());
    EXPECT_EQ(made->PixelHeight(), reference->PixelHeight());
    EXPECT_EQ(made->NaturalSize(), reference->NaturalSize());
    EXPECT_EQ(worked.Load(path, size[0], size[1]), made);
  }
  EXPECT_TRUE(worked.Load("no/such/worked.svg", 8, 8)->IsPlaceholder());
  EXPECT_EQ(counter.errors, 1);
  EXPECT_EQ(worked.TakeMisses(), 0u);
  EXPECT_EQ(worked.Size(), std::size(sizes));

  // Waiting (the default): the first ask already has the picture.
  worked.SetWaitForPictures(true);
  const auto waited = worked.Load(path, 33, 0);
  EXPECT_NE(waited->Sdl(), nullptr);
  EXPECT_EQ(waited->PixelHeight(), direct.Load(path, 33, 0)->PixelHeight());
  eng::DrawList list;
  list.AddSprite({waited, {0.f, 0.f}, {4.f, 2.f}});
  EXPECT_EQ(Draw(list).At(100, 50), colors::Red);
}

TEST_F(Gfx, CacheLetsGoOfPicturesIdleForTooManyFrames) {
  const auto path = TempPath("idle.svg").string();
  WriteText(path, kRedSvg);
  eng::TextureCache cache(window_->Renderer());
  cache.SetIdleFrames(3);
  const auto placeholder = cache.Placeholder();
  const auto used = cache.Load(path, 40, 20);
  auto left = cache.Load(path, 20, 10);
  EXPECT_EQ(cache.Bytes(), (40u * 20u + 20u * 10u) * 4u);
  // Three idle frames are allowed; the fourth lets go. The one asked for every frame stays.
  for (int frame = 1; frame <= 4; ++frame) {
    EXPECT_EQ(cache.Load(path, 40, 20), used);
    EXPECT_EQ(cache.EndFrame(), frame == 4 ? 1u : 0u) << "frame " << frame;
  }
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Bytes(), 40u * 20u * 4u);
  // A handle still held draws on; asking again makes the picture anew.
  ASSERT_NE(left->Sdl(), nullptr);
  eng::DrawList list;
  list.AddSprite({left, {0.f, 0.f}, {4.f, 2.f}});
  EXPECT_EQ(Draw(list).At(100, 50), colors::Red);
  left.reset();
  const auto again = cache.Load(path, 20, 10);
  EXPECT_EQ(again->PixelWidth(), 20);
  EXPECT_EQ(cache.Size(), 2u);
  // Asking again counts as use: a picture asked for now and then is never let go.
  for (int frame = 0; frame < 10; ++frame) {
    if (frame % 3 == 0) cache.Load(path, 20, 10);
    cache.Load(path, 40, 20);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Placeholder(), placeholder);  // the placeholder is not a cached picture
}

TEST_F(Gfx, CacheReleasesTexturesBeforeTheRendererGoes) {
  eng::TextureHandle kept;
  {
    eng::TextureCache cache(window_->Renderer());
    const auto path = TempPath("kept.svg").string();
    WriteText(path, kRedSvg);
    kept = cache.Load(path, 8, 4);
    ASSERT_NE(kept->Sdl(), nullptr);
  }
  EXPECT_EQ(kept->Sdl(), nullptr);
  // Drawing a released texture is skipped, not a crash.
  eng::DrawList list;
  list.AddSprite({kept, {0.f, 0.f}, {2.f, 2.f}});
  EXPECT_EQ(Draw(list).At(100, 50), kClear);
}

// ---------------------------------------------------------------------------------------------
// Screenshots

TEST_F(Gfx, ScreenshotSavesAsReadablePng) {
  eng::DrawList list;
  list.AddSprite({Solid(colors::White), {3.f, 2.f}, {2.f, 2.f}, 0.f, colors::Red});
  const eng::Image shot = Draw(list);
  const auto path = TempPath("shot.png").string();
  ASSERT_TRUE(eng::SavePNG(shot.rgba, shot.width, shot.height, path));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, kW);
  EXPECT_EQ(loaded->h, kH);
  SDL_FreeSurface(loaded);
  const eng::Image back = eng::LoadImageFile(path);
  EXPECT_EQ(back.rgba, shot.rgba);
}

TEST(SavePNG, RejectsPixelsThatDoNotMatchTheSize) {
  ErrorCounter counter;
  EXPECT_FALSE(eng::SavePNG(std::vector<uint8_t>(10), 2, 2, TempPath("bad.png").string()));
  EXPECT_FALSE(eng::SavePNG(eng::Image(2, 2), TempPath("no/such/dir/x.png").string()));
  EXPECT_EQ(counter.errors, 2);
}

}  // namespace
