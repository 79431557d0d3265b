/*
 * Tests drawing, cameras, video and screenshots by rendering without a window and reading pixels
 * back. The fixture writes small SVG pictures to a temporary data folder, starts an engine with a
 * render system and adds a main camera; a test then builds nodes, runs a frame and captures an
 * image. Expected positions come from the camera's scale: orthographicSize is half the view height
 * in metres, so pixels per metre are the picture height divided by twice that size. The
 * follow-camera and video fixtures build on the same base. Plain tests cover what needs no scene,
 * such as parsing sizes and window events.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/render/detail/Backdrop.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/VideoPlayer.hpp"
#include "engine/scene/Engine.hpp"
#include "support/data_dir_fixture.hpp"

namespace {

using eng::Camera;
using eng::Node;
using eng::Rgba;
using eng::Vec2;
using eng::Vec3;

constexpr double kFrame = 1.0 / 30;
// The same colour as the camera's backgroundColor in SetUp, in bytes. The two have to change
// together, or the checks for empty places fail.
const Rgba kBackground{20, 20, 41, 255};

std::filesystem::path TempDir(const std::string& name) {
  // Per process: the same test may run alone and in the whole binary at once.
  auto dir =
      std::filesystem::path(testing::TempDir()) / ("render_test_" + std::to_string(::getpid()) + "_" + name);
  // A process id can come round again, so whatever an older run left under this name is cleared
  // first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The viewBox equals the pixel size, so coordinates in the body are picture pixels. The stream is
// a temporary and has closed the file by the time the function returns.
void WriteSvg(const std::filesystem::path& file, int w, int h, const std::string& body) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << ' ' << h
                      << "\" width=\"" << w << "\" height=\"" << h << "\">" << body << "</svg>";
}

// A full-height column starting at the top edge; pictures of several colours are put together from
// these side by side.
std::string Rect(int x, int w, int h, const char* fill) {
  return "<rect x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + fill + "\"/>";
}

// Compares the three colours channel by channel and ignores alpha. The default tolerance leaves
// room for rounding in blending and rasterising; the seam test passes a much tighter one.
bool Near(Rgba a, Rgba b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Includes alpha, so comparing two of these strings, as the tiling test does, is an exact match on
// four channels.
std::string Show(Rgba c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a);
}

// A headless engine with a render system, a main camera (size 5 at the origin: 75 px per metre
// on the 1334 x 750 screen) and art in a data folder of its own.
class RenderFixture : public testing::Test {
 protected:
  void SetUp() override {
    // A folder per test name, so art and screenshots of one test cannot turn up in another.
    data_ = TempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    WriteSvg(data_ / "Art/red.svg", 100, 100, Rect(0, 100, 100, "#ff0000"));
    WriteSvg(data_ / "Art/blue.svg", 100, 100, Rect(0, 100, 100, "#0000ff"));
    WriteSvg(data_ / "Art/white.svg", 100, 100, Rect(0, 100, 100, "#ffffff"));
    // Blue left half, green right half: shows mirroring.
    WriteSvg(data_ / "Art/halves.svg", 200, 100,
             Rect(0, 100, 100, "#0000ff") + Rect(100, 100, 100, "#00ff00"));
    WriteSvg(data_ / "Art/bar.svg", 50, 200, Rect(0, 50, 200, "#ffff00"));
    // The pictures are looked up by names relative to this folder, so it has to be set before
    // anything is drawn.
    dataDir_.Set(data_);
    render_ = engine_.AddSystem<eng::RenderSystem>(eng::RenderSettings{1334, 750, true});
    ASSERT_TRUE(render_->Ok());
    cameraNode_ = engine_.CreateRoot("Main Camera");
    // The scene lies at z 0, which puts it 10 in front of the camera; the depth in the conversion
    // tests is this distance.
    cameraNode_->SetPosition({0, 0, -10});
    camera_ = cameraNode_->AddComponent<Camera>();
    camera_->backgroundColor = {20 / 255.f, 20 / 255.f, 41 / 255.f, 1};
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form reports a failed removal instead of throwing, so cleaning up cannot fail
    // a test.
    std::filesystem::remove_all(data_, ec);
  }

  // Without a size of its own a sprite takes it from the picture at 100 picture pixels per metre:
  // "red" is 1 x 1 m, "halves" 2 x 1 m and "bar" 0.5 x 2 m.
  eng::SpriteRenderer* AddSprite(const std::string& name, const std::string& picture, Vec2 at) {
    Node* n = engine_.CreateRoot(name);
    n->SetPosition(Vec3(at));
    auto* s = n->AddComponent<eng::SpriteRenderer>();
    s->SetPicture(picture);
    return s;
  }
  // World point to the captured picture's pixel.
  Rgba PixelAt(const eng::Image& image, Vec2 world, Vec2 offsetPx = {}) {
    // Uses the camera and the screen as they are now, so it suits a capture of the whole screen
    // taken before either changed. A positive y offset goes down the picture.
    const Vec3 p = camera_->WorldToScreen(Vec3(world));
    return image.At(static_cast<int>(p.x + offsetPx.x), static_cast<int>(p.y + offsetPx.y));
  }

  std::filesystem::path data_;
  testsupport::ScopedDataDir dataDir_;
  eng::Engine engine_;
  eng::RenderSystem* render_ = nullptr;
  Node* cameraNode_ = nullptr;
  Camera* camera_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The test scene

TEST_F(RenderFixture, SceneDrawsSpritesAndChineseTextWhereExpected) {
  AddSprite("Red", "Art/red", {-6, 2});
  // Same picture mirrored three ways: by node scale, by flipX, and by both (which cancel).
  AddSprite("ScaleMirrored", "Art/halves", {-2, 2})->node()->SetLocalScale({-1, 1, 1});
  AddSprite("FlipMirrored", "Art/halves", {1, 2})->flipX = true;
  auto* both = AddSprite("BothMirrored", "Art/halves", {4, 2});
  both->flipX = true;
  both->node()->SetLocalScale({-1, 1, 1});
  AddSprite("Rotated", "Art/bar", {7, 2})->node()->SetLocalRotation(90);
  // Overlapping: the higher sorting order is drawn on top, whatever the scene order.
  AddSprite("Top", "Art/blue", {-6, -2})->sortingOrder = 5;
  AddSprite("Under", "Art/red", {-6, -2})->sortingOrder = 1;
  auto* tinted = AddSprite("Tinted", "Art/white", {-3, -2});
  tinted->color = {0, 1, 0, 1};
  // White times green is (0, 255, 0). At half opacity over the background that gives (0+20)/2 =
  // 10, (255+20)/2 = 137.5 and (0+41)/2 = 20.5, which is the colour the probe expects within its
  // tolerance.
  tinted->opacity = 0.5f;
  Node* textNode = engine_.CreateRoot("Desc");
  textNode->SetPosition({3, -2, 0});
  auto* text = textNode->AddComponent<eng::TextMesh>();
  text->text = "你好世界";
  text->fontSize = 1.f;
  text->language = eng::TextMeshLang::SimplifiedChinese;
  engine_.Frame(kFrame);

  const eng::Image shot = render_->CaptureScreen();
  ASSERT_EQ(shot.width, 1334);
  ASSERT_EQ(shot.height, 750);
  std::string error;
  ASSERT_TRUE(
      eng::SaveScreenshot((std::filesystem::path(testing::TempDir()) / "render-test.png").string(), error))
      << error;

  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, yellow{255, 255, 0, 255};
  struct Probe {
    const char* what;
    Vec2 world;
    Vec2 offsetPx;
    Rgba expected;
  };
  // 75 px per metre: a 1 m square spans 37 px either side of its centre.
  const Probe probes[] = {
      {"red square centre", {-6, 2}, {0, 0}, red},
      {"red square inside its edge", {-6, 2}, {32, -32}, red},
      {"outside the red square", {-6, 2}, {45, 0}, kBackground},
      {"scale-mirrored: left half green", {-2, 2}, {-40, 0}, green},
      {"scale-mirrored: right half blue", {-2, 2}, {40, 0}, blue},
      {"flipX: left half green", {1, 2}, {-40, 0}, green},
      {"flipX: right half blue", {1, 2}, {40, 0}, blue},
      {"mirrored twice: left half blue", {4, 2}, {-40, 0}, blue},
      {"mirrored twice: right half green", {4, 2}, {40, 0}, green},
      // A 0.5 x 2 m bar turned 90 degrees lies across: 150 px wide, 37 px tall.
      {"rotated bar, far along x", {7, 2}, {65, 0}, yellow},
      {"rotated bar, not along y", {7, 2}, {0, -40}, kBackground},
      {"higher sorting order on top", {-6, -2}, {0, 0}, blue},
      {"tint and opacity", {-3, -2}, {0, 0}, {10, 138, 20, 255}},
      {"background", {0, 0}, {0, 0}, kBackground},
  };
  for (const Probe& p : probes) {
    const Rgba got = PixelAt(shot, p.world, p.offsetPx);
    EXPECT_TRUE(Near(got, p.expected)) << p.what << ": got " << Show(got) << ", want " << Show(p.expected);
  }

  // The text: bright pixels in a box centred on its node, four 75 px glyphs wide.
  int minX = 1334, maxX = -1, minY = 750, maxY = -1;
  // The node at (3, -2) lands at x 667 + 225 = 892, y 375 + 150 = 525, so the rows reach 100 px
  // either way. Starting at column 560 leaves out the tinted square, which ends near 480, and the
  // sprites at y 2 lie above the box.
  for (int y = 425; y < 625; ++y) {
    for (int x = 560; x < 1334; ++x) {
      const Rgba c = shot.At(x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
  }
  ASSERT_GE(maxX, 0) << "no text drawn";
  const Vec3 centre = camera_->WorldToScreen({3, -2, 0});
  EXPECT_NEAR((minX + maxX) / 2.f, centre.x, 12.f);
  EXPECT_NEAR((minY + maxY) / 2.f, centre.y, 15.f);
  // Four glyphs of 75 px advance make 300 px, and the outermost strokes stop a little short of
  // that. Far fewer means missing characters, far more a wrong size.
  EXPECT_GT(maxX - minX, 240);
  EXPECT_LT(maxX - minX, 320);
}

TEST_F(RenderFixture, HeadlessDrawsOnlyWhenCaptured) {
  AddSprite("Red", "Art/red", {0, 0});
  for (int i = 0; i < 5; ++i) engine_.Frame(kFrame);
  // In a headless run a frame updates the scene without drawing it; the capture does its own
  // drawing, so the count then goes to one.
  EXPECT_EQ(render_->FramesDrawn(), 0);
  const eng::Image shot = render_->CaptureScreen();
  EXPECT_EQ(render_->FramesDrawn(), 1);
  EXPECT_TRUE(Near(shot.At(667, 375), {255, 0, 0, 255}));
}

TEST_F(RenderFixture, DisabledOrInactiveDrawersAreSkipped) {
  // Two separate switches are covered: the component turned off, and its node made inactive.
  AddSprite("Hidden", "Art/red", {-2, 0})->SetEnabled(false);
  AddSprite("Inactive", "Art/red", {2, 0})->node()->SetActive(false);
  engine_.Frame(kFrame);
  const eng::Image shot = render_->CaptureScreen();
  EXPECT_TRUE(Near(PixelAt(shot, {-2, 0}), kBackground));
  EXPECT_TRUE(Near(PixelAt(shot, {2, 0}), kBackground));
}

TEST_F(RenderFixture, CameraRendersIntoAPictureOfAnySize) {
  AddSprite("Red", "Art/red", {2, 0});
  // Puts the sprite at the middle of the view. The scale follows the requested picture, not the
  // screen: 10 m of height over 100 px.
  cameraNode_->SetPosition({2, 0, -10});
  engine_.Frame(kFrame);
  const eng::Image small = camera_->RenderToImage(200, 100);
  ASSERT_EQ(small.width, 200);
  ASSERT_EQ(small.height, 100);
  // 10 px per metre at size 5 on a 100 px tall picture: the square covers the centre +-5 px.
  EXPECT_TRUE(Near(small.At(100, 50), {255, 0, 0, 255}));
  // Eight pixels below the centre is past the square's 5 px half height.
  EXPECT_TRUE(Near(small.At(100, 50 + 8), kBackground));
}

TEST_F(RenderFixture, SpritesRasteriseAgainOnlyWhenTheirScreenSizeChanges) {
  AddSprite("A", "Art/red", {-1, 0});
  AddSprite("B", "Art/red", {1, 0});  // same picture, same size: one raster
  engine_.Frame(kFrame);
  render_->CaptureScreen();
  // Later counts are compared with this one, so the test does not depend on how many entries the
  // first capture makes.
  const size_t first = render_->Textures().Size();
  render_->CaptureScreen();
  cameraNode_->SetPosition({0.5f, 0, -10});  // moving does not change the shown size
  render_->CaptureScreen();
  EXPECT_EQ(render_->Textures().Size(), first);
  // Halving the size takes the scale from 75 to 150 px per metre. Both sprites need the same
  // larger raster, so one entry is added, and the old one stays in the cache.
  camera_->orthographicSize = 2.5f;  // zoomed in: twice the pixels
  render_->CaptureScreen();
  EXPECT_EQ(render_->Textures().Size(), first + 1);
  render_->CaptureScreen();
  EXPECT_EQ(render_->Textures().Size(), first + 1);
}

TEST_F(RenderFixture, TextRendersAgainOnlyWhenTextOrSizeChanges) {
  Node* n = engine_.CreateRoot("Text");
  auto* text = n->AddComponent<eng::TextMesh>();
  text->text = "Level <color=red>one</color>";
  engine_.Frame(kFrame);
  // A reference to the live cache, so RenderCount below follows the later captures.
  const eng::TextCache& cache = render_->TextImages();
  render_->CaptureScreen();
  ASSERT_EQ(cache.RenderCount(), 1);
  const eng::TextureHandle first = text->Picture();
  ASSERT_TRUE(first);
  render_->CaptureScreen();
  EXPECT_EQ(cache.RenderCount(), 1);
  // An equal handle shows that the texture itself was kept, which the render count alone would not
  // prove.
  EXPECT_EQ(text->Picture(), first);  // not even uploaded again
  text->SetText("Level two");
  render_->CaptureScreen();
  EXPECT_EQ(cache.RenderCount(), 2);
  // The text now covers twice as many pixels, so the old image would be blurred if stretched; a
  // change of scale therefore counts like a change of text.
  n->SetLocalScale({2, 2, 1});
  render_->CaptureScreen();
  EXPECT_EQ(cache.RenderCount(), 3);
  render_->CaptureScreen();
  EXPECT_EQ(cache.RenderCount(), 3);
}

// ---------------------------------------------------------------------------------------------
// Camera conversions

TEST_F(RenderFixture, ScreenToWorldAndBackWithTheCameraMoved) {
  struct Case {
    Vec3 cameraAt;
    float size;
    Vec2 screen;
    Vec2 expectedWorld;
  };
  const float halfWidth = 5.f * 1334.f / 750.f;
  // In the last case size 2.5 gives 750 / 5 = 150 px per metre. Column 100 is 567 px left of the
  // centre, or -3.78 m, so x is 1.5 - 3.78 = -2.28; row 600 is 225 px below it, so y is -1 - 1.5 =
  // -2.5.
  const Case cases[] = {
      {{0, 0, -10}, 5, {667, 375}, {0, 0}},
      {{4, 0, -10}, 5, {0, 375}, {4 - halfWidth, 0}},     // left edge moves with the camera
      {{4, 0, -10}, 5, {1334, 375}, {4 + halfWidth, 0}},  // right edge
      {{-3, 2, -10}, 5, {667, 0}, {-3, 7}},               // top edge: y down on screen
      {{-3, 2, -10}, 9, {667, 750}, {-3, -7}},            // bottom edge at size 9
      {{1.5f, -1, -10}, 2.5f, {100, 600}, {1.5f + (100 - 667) / 150.f, -1 + (375 - 600) / 150.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera " << c.cameraAt.x << "," << c.cameraAt.y << " size " << c.size
                                    << " screen " << c.screen.x << "," << c.screen.y);
    cameraNode_->SetPosition(c.cameraAt);
    camera_->orthographicSize = c.size;
    // The second argument is the distance in front of the camera, and WorldToScreen returns the
    // same distance as z, so the trip back can be checked on all three axes.
    const Vec3 world = camera_->ScreenToWorld(c.screen, 10);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f);
    EXPECT_NEAR(world.z, 0.f, 1e-6f);  // 10 in front of a camera at z -10
    const Vec3 back = camera_->WorldToScreen(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(back.z, 10.f, 1e-6f);
  }
}

TEST_F(RenderFixture, MainCameraPrefersTheOneMarkedMain) {
  Node* other = engine_.CreateRoot("Other");
  auto* second = other->AddComponent<Camera>();
  second->isMain = false;
  EXPECT_EQ(Camera::Main(), camera_);
  // A disabled camera is passed over even when marked main, and an enabled one without the mark
  // takes its place.
  camera_->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  second->SetEnabled(false);
  // With no enabled camera there is no main one, so callers have to be ready for null.
  EXPECT_EQ(Camera::Main(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Follow-camera rig

class FollowRig : public RenderFixture {
 protected:
  void SetUp() override {
    // The base makes the engine and the camera node, so it has to run before anything is attached
    // to them.
    RenderFixture::SetUp();
    // The driver sits on the real camera and the follow camera on a node of its own. The follow
    // camera works out where to be, and the driver copies that position and lens to the real
    // camera.
    driver_ = cameraNode_->AddComponent<eng::CameraDriver>();
    target_ = engine_.CreateRoot("Player");
    target_->SetPosition({10, 3, 0});
    vcamNode_ = engine_.CreateRoot("FollowCam");
    vcam_ = vcamNode_->AddComponent<eng::FollowCamera>();
    vcam_->follow = target_;
    // Differs from the fixture's 5, so a test can tell that the driver has written the lens.
    vcam_->lensOrthoSize = 7;
  }
  Vec2 CameraAt() const { return cameraNode_->Position().xy(); }

  eng::CameraDriver* driver_ = nullptr;
  Node* target_ = nullptr;
  Node* vcamNode_ = nullptr;
  eng::FollowCamera* vcam_ = nullptr;
};

TEST_F(FollowRig, DampedFollowConvergesOnTheTarget) {
  engine_.Frame(kFrame);
  // Enabling snaps onto the target; the driver brings the camera and the lens.
  EXPECT_NEAR(CameraAt().x, 10.f, 1e-4f);
  EXPECT_NEAR(CameraAt().y, 3.f, 1e-4f);
  EXPECT_FLOAT_EQ(camera_->orthographicSize, 7.f);
  // The follow camera's node is at z 0, yet the real camera keeps its own depth; taking over the z
  // would put it in the plane of the sprites.
  EXPECT_FLOAT_EQ(cameraNode_->Position().z, -10.f);

  target_->SetPosition({20, 3, 0});
  engine_.Frame(kFrame);
  EXPECT_GT(CameraAt().x, 10.5f);  // moving, but damped
  EXPECT_LT(CameraAt().x, 17.f);
  // Starts at one frame because one has already run since the target moved. The small margin stops
  // rounding in the sum from adding a frame.
  for (double t = kFrame; t < vcam_->damping - 1e-6; t += kFrame) engine_.Frame(kFrame);
  // The gap was 10 m, so the one per cent still open is 0.1 m.
  EXPECT_NEAR(CameraAt().x, 20.f, 0.1f + 1e-3f);  // 99% of the gap after `damping` seconds
  for (int i = 0; i < 30; ++i) engine_.Frame(kFrame);
  EXPECT_NEAR(CameraAt().x, 20.f, 1e-3f);
  EXPECT_NEAR(CameraAt().y, 3.f, 1e-4f);
}

TEST_F(FollowRig, DeadzoneLetsTheTargetMoveInsideIt) {
  // Zero damping closes the gap within one frame, which leaves the dead zone as the one thing
  // being measured.
  vcam_->damping = 0;
  vcam_->deadzone = {4, 2};
  engine_.Frame(kFrame);
  target_->SetPosition({11.5f, 3, 0});  // inside the 2 m half width
  engine_.Frame(kFrame);
  EXPECT_NEAR(CameraAt().x, 10.f, 1e-4f);
  target_->SetPosition({15, 3, 0});  // 3 m past the dead zone's edge
  engine_.Frame(kFrame);
  // The camera moves just far enough to bring the target back to the zone's edge: 15 - 2 = 13, not
  // the target's own 15.
  EXPECT_NEAR(CameraAt().x, 13.f, 1e-4f);
}

TEST_F(FollowRig, ConfinerKeepsTheViewInsideThePolygonBounds) {
  vcam_->damping = 0;
  vcam_->lensOrthoSize = 5;
  // Goes on the follow camera's node, so it limits what that camera asks for before the driver
  // passes it on.
  auto* confiner = vcamNode_->AddComponent<eng::CameraConfiner>();
  const float halfWidth = 5.f * 1334.f / 750.f;
  struct Case {
    const char* what;
    std::vector<Vec2> polygon;
    Vec2 target;
    Vec2 expected;
  };
  const std::vector<Vec2> square{{-20, -10}, {20, -10}, {20, 10}, {-20, 10}};
  // The view reaches 8.89 m to either side and 5 m up and down, and its centre is held that far
  // inside the bounds: 20 - 8.89 = 11.11 on the right, -10 + 5 = -5 at the bottom. A polygon 6 m
  // wide cannot hold a view of 17.8 m, so x goes to its middle, (-2 + 4) / 2 = 1. The triangle
  // counts as its bounding box and gives the same limits as the square.
  const Case cases[] = {
      {"inside: follows", square, {3, 1}, {3, 1}},
      {"past the right side", square, {50, 0}, {20 - halfWidth, 0}},
      {"below the bottom", square, {0, -50}, {0, -5}},
      {"past a corner", square, {-50, 50}, {-20 + halfWidth, 5}},
      {"narrower than the view: centred", {{-2, -10}, {4, -10}, {4, 10}, {-2, 10}}, {30, 0}, {1, 0}},
      {"triangle: its bounding box", {{-20, -10}, {20, -10}, {0, 10}}, {50, 50}, {20 - halfWidth, 5}},
      {"no polygon: free", {}, {50, 50}, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new shape takes effect on the next frame; the same confiner serves all the cases.
    confiner->SetBoundingShape(c.polygon);
    target_->SetPosition(Vec3(c.target));
    engine_.Frame(kFrame);
    EXPECT_NEAR(CameraAt().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(CameraAt().y, c.expected.y, 1e-3f);
  }
  // The target is still at (50, 50), and with the limits gone the camera reaches it.
  confiner->SetEnabled(false);
  engine_.Frame(kFrame);
  EXPECT_NEAR(CameraAt().x, 50.f, 1e-3f);
}

TEST_F(FollowRig, DisabledDriverLeavesTheCameraWhereItWasPut) {
  engine_.Frame(kFrame);
  driver_->SetEnabled(false);
  cameraNode_->SetPosition({-1, -2, -10});
  camera_->orthographicSize = 5;
  target_->SetPosition({30, 0, 0});
  for (int i = 0; i < 10; ++i) engine_.Frame(kFrame);
  // An exact comparison, because a driver that is off must not write the position at all, not even
  // nearly the same one.
  EXPECT_EQ(cameraNode_->Position(), Vec3(-1, -2, -10));
  EXPECT_FLOAT_EQ(camera_->orthographicSize, 5.f);
  driver_->SetEnabled(true);
  engine_.Frame(kFrame);
  // During those ten frames the follow camera moved most of the way from 10 to 30. The driver goes
  // to where it is now instead of starting from where the real camera was put.
  EXPECT_GT(CameraAt().x, 20.f);  // the virtual camera kept following meanwhile
}

TEST_F(FollowRig, HighestPriorityEnabledCameraDrives) {
  Node* otherNode = engine_.CreateRoot("Other");
  otherNode->SetPosition({-5, 0, 0});
  auto* other = otherNode->AddComponent<eng::FollowCamera>();  // no target: stays put
  // One above the other camera, so the choice does not rest on a tie.
  other->priority = vcam_->priority + 1;
  other->lensOrthoSize = 3;
  engine_.Frame(kFrame);
  EXPECT_NEAR(CameraAt().x, -5.f, 1e-4f);
  EXPECT_FLOAT_EQ(camera_->orthographicSize, 3.f);
  other->SetEnabled(false);
  engine_.Frame(kFrame);
  // The next in priority takes over at once. It went on following its target while the other was
  // driving, so there is nothing to catch up.
  EXPECT_NEAR(CameraAt().x, 10.f, 1e-4f);
  vcam_->SetEnabled(false);
  cameraNode_->SetPosition({1, 1, -10});
  engine_.Frame(kFrame);
  EXPECT_EQ(cameraNode_->Position(), Vec3(1, 1, -10));  // no virtual camera: nothing moves it
}

// ---------------------------------------------------------------------------------------------
// Video

class VideoFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The clip comes from the project's data folder, so the lookup is moved there once the base
    // has finished with its temporary folder.
    dataDir_.Set(SHEEPISH_SOURCE_DATA_DIR);
    player_ = engine_.CreateRoot("Video")->AddComponent<eng::VideoPlayer>();
    player_->clipPath = "Video/splash.webm";
    // Counts the calls instead of setting a flag, so a second report of the same ending shows up.
    player_->m_OnFinished.AddListener([this] {
      ++finished_;
      finishedAt_ = eng::Time::Now();
    });
  }
  eng::VideoPlayer* player_ = nullptr;
  int finished_ = 0;
  double finishedAt_ = -1;
};

TEST_F(VideoFixture, SplashFinishesOnceAfterItsLengthAndShowsFullScreen) {
  engine_.Frame(kFrame);
  // Taken before Play, so the measured time covers the whole clip.
  const double start = eng::Time::Now();
  player_->Play();
  EXPECT_TRUE(player_->IsPlaying());
  for (int i = 0; i < 10; ++i) engine_.Frame(kFrame);
  // The clip is half the screen's size: scaled by two it fills the screen, sky over grass.
  const eng::Image shot = render_->CaptureScreen();
  const Rgba sky = shot.At(20, 10), grass = shot.At(660, 740);
  // Compares channels with each other rather than with fixed colours, since video compression
  // shifts the exact values.
  EXPECT_GT(sky.b, sky.r + 60) << Show(sky);
  EXPECT_GT(grass.g, grass.b + 40) << Show(grass);

  while (eng::Time::Now() - start < 4) engine_.Frame(kFrame);
  // The loop runs to 4 s, well past the end of the clip, so a repeated event would have had time
  // to arrive.
  EXPECT_EQ(finished_, 1);
  // Two frames of leeway, because the end can be noticed only when a frame is processed.
  EXPECT_NEAR(finishedAt_ - start, 2.5, 2 * kFrame);
  EXPECT_FALSE(player_->IsPlaying());
  const eng::Image after = render_->CaptureScreen();  // no longer drawn
  EXPECT_TRUE(Near(after.At(20, 10), kBackground));
}

TEST_F(VideoFixture, SkipFinishesAtOnceAndOnlyOnce) {
  player_->Play();
  for (int i = 0; i < 5; ++i) engine_.Frame(kFrame);
  player_->Skip();
  // The event comes from inside Skip, with no frame run in between, and a second Skip finds
  // nothing playing.
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(player_->IsPlaying());
  player_->Skip();
  // A hundred frames are 3.3 s, longer than the 2.5 s clip, so an ending still pending from the
  // normal length would have shown.
  for (int i = 0; i < 100; ++i) engine_.Frame(kFrame);
  EXPECT_EQ(finished_, 1);
}

TEST_F(VideoFixture, BrokenClipFinishesAtOnce) {
  // The first file does not exist and the second path leads out of the data folder. Both have to
  // report the end inside Play, or whatever waits for the clip would wait for good.
  for (const char* path : {"Video/none.webm", "../outside.webm"}) {
    SCOPED_TRACE(path);
    // One player serves both paths, so the count starts afresh for each.
    finished_ = 0;
    player_->clipPath = path;
    player_->Play();
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(player_->IsPlaying());
    engine_.Frame(kFrame);
    EXPECT_EQ(finished_, 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Window, screenshots, data

TEST(RenderSystem, ClosingTheWindowAsksToQuit) {
  struct Case {
    const char* what;
    Uint32 type;
    Uint8 windowEvent;
    bool quits;
  };
  const Case cases[] = {{"quit", SDL_QUIT, 0, true},
                        {"window close", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, true},
                        {"resize", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case, so a request to quit made by one case cannot count for the next.
    eng::Engine engine;
    auto* render = engine.AddSystem<eng::RenderSystem>(eng::RenderSettings{320, 200, true});
    SDL_Event event{};
    event.type = c.type;
    event.window.event = c.windowEvent;
    // True says that the event was handled, which holds for the resize as well; whether to quit is
    // told by the engine alone.
    EXPECT_TRUE(render->HandleEvent(event));
    EXPECT_EQ(engine.QuitRequested(), c.quits);
  }
}

TEST(RenderSystem, ParsesScreenSizes) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  // Both "x" and "*" separate the numbers. A missing side, a zero or a stray letter as in "12ax40"
  // refuses the whole text, and both outputs are then still 0.
  const Case cases[] = {{"1334x750", true, 1334, 750}, {"1920*1080", true, 1920, 1080},
                        {"800x", false, 0, 0},         {"x600", false, 0, 0},
                        {"0x600", false, 0, 0},        {"12ax40", false, 0, 0},
                        {"1334", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(eng::RenderSystem::ParseScreenSize(c.text, w, h), c.ok) << c.text;
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
}

TEST_F(RenderFixture, ScreenshotWritesAPngIntoNewFolders) {
  AddSprite("Red", "Art/red", {0, 0});
  engine_.Frame(kFrame);
  // Neither folder exists yet, so saving has to create them.
  const auto file = data_ / "shots/deep/frame.png";
  std::string error;
  ASSERT_TRUE(eng::SaveScreenshot(file.string(), error)) << error;
  // Read back from the disk, which covers the encoding and the writing as well as the capture.
  const eng::Image back = eng::LoadImageFile(file.string());
  ASSERT_EQ(back.width, 1334);
  ASSERT_EQ(back.height, 750);
  EXPECT_TRUE(Near(back.At(667, 375), {255, 0, 0, 255}));
}

TEST(Screenshot, FailsClearlyWithoutARenderSystem) {
  eng::Engine engine;
  std::string error;
  EXPECT_FALSE(eng::SaveScreenshot((std::filesystem::path(testing::TempDir()) / "none.png").string(), error));
  EXPECT_NE(error.find("no render system"), std::string::npos) << error;
}

TEST_F(RenderFixture, ComponentsReadTheirDataFields) {
  eng::TypeRegistry& registry = eng::TypeRegistry::Get();
  // The type registry is shared by the process. It is emptied first so that just the render
  // components are known, and again at the end so that they do not carry over to other tests.
  registry.Clear();
  eng::RegisterRenderComponents(registry);
  const nlohmann::json tree = nlohmann::json::parse(R"({"version": 1, "root": {
    "name": "Rig", "components": [
      {"type": "FollowCamera", "follow": "Target", "lensOrthoSize": 6.5, "damping": 0.1, "priority": 3},
      {"type": "CameraConfiner", "points": [[-10, -5], [10, -5], [10, 5], [-10, 5]]}],
    "children": [
      {"name": "Target", "components": [
        {"type": "SpriteRenderer", "picture": "Art/red", "size": [2, 1], "flipX": true, "sortingOrder": 4},
        {"type": "TextMesh", "text": "hi", "alignment": "Left", "language": "TraditionalChinese"}]}]}})");
  std::vector<std::string> errors;
  std::unique_ptr<Node> rig = eng::Templates::BuildFromJson(tree, "rig.json", &errors);
  ASSERT_TRUE(rig) << (errors.empty() ? "" : errors.front());
  EXPECT_TRUE(errors.empty());
  auto* vcam = rig->GetComponent<eng::FollowCamera>();
  ASSERT_TRUE(vcam);
  // The data names the target by text, and that has to resolve to the child node even though the
  // child is listed after the component that refers to it.
  EXPECT_EQ(vcam->follow.Get(), rig->Find("Target"));
  EXPECT_FLOAT_EQ(vcam->lensOrthoSize, 6.5f);
  EXPECT_EQ(rig->GetComponent<eng::CameraConfiner>()->points.size(), 4u);
  auto* sprite = rig->Find("Target")->GetComponent<eng::SpriteRenderer>();
  // The size in the data wins over the 1 x 1 m the picture would give.
  EXPECT_EQ(sprite->BaseSize(), Vec2(2, 1));
  EXPECT_TRUE(sprite->flipX);
  auto* text = rig->Find("Target")->GetComponent<eng::TextMesh>();
  EXPECT_EQ(text->alignment, eng::TextAlign::Left);
  EXPECT_EQ(text->EffectiveLanguage(), eng::TextLang::TraditionalChinese);

  nlohmann::json bad = tree;
  // "lens" is not a field of FollowCamera, so a misspelt name in the data has to be reported.
  bad["root"]["components"][0]["lens"] = 5;
  errors.clear();
  // Building may either fail or return a tree along with an error. What must not happen is a tree
  // with no error at all.
  EXPECT_FALSE(eng::Templates::BuildFromJson(bad, "rig.json", &errors) && errors.empty());
  registry.Clear();
}

}  // namespace

TEST_F(RenderFixture, TiledSpriteRepeatsItsPictureAndCropsTheLastTile) {
  // 2.5 m of "halves" tiles, 1 m each: blue-green, blue-green, then half a tile (blue only).
  auto* strip = AddSprite("Strip", "Art/halves", {0, 0});
  strip->size = {2.5f, 1.f};
  // The picture is 2 x 1 m by itself, so each tile squeezes it to 1 m and each colour is 0.5 m
  // wide.
  strip->tile = {1.f, 1.f};
  engine_.Frame(kFrame);
  const eng::Image image = render_->CaptureScreen();
  // One draw per tile: 2.5 m of 1 m tiles takes two whole ones and a cropped one.
  EXPECT_EQ(render_->Renderer()->DrawnLastFrame(), 3u);
  const Rgba blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  // Strip spans x -1.25 .. 1.25; tile centres of each half at 0.25 m steps.
  EXPECT_EQ(Show(PixelAt(image, {-1.0f, 0})), Show(blue));
  EXPECT_EQ(Show(PixelAt(image, {-0.5f, 0})), Show(green));
  EXPECT_EQ(Show(PixelAt(image, {0.0f, 0})), Show(blue));
  EXPECT_EQ(Show(PixelAt(image, {0.5f, 0})), Show(green));
  EXPECT_EQ(Show(PixelAt(image, {1.0f, 0})), Show(blue));
  // The strip ends at 1.25. The point beyond it is compared with a far empty one, so no background
  // colour has to be written down here.
  EXPECT_EQ(Show(PixelAt(image, {1.4f, 0})), Show(PixelAt(image, {3.f, 3.f})));  // beyond: background
}

TEST_F(RenderFixture, TiledGroundShowsNoSeamsAtFractionalScales) {
  // The game's tiles: a viewBox of 37.5 units filled edge to edge with one colour.
  std::filesystem::create_directories(data_ / "Art");
  std::ofstream(data_ / "Art/tile.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 37.5 37.5\" width=\"37.5\" height=\"37.5\">"
         "<rect x=\"0\" y=\"0\" width=\"37.5\" height=\"37.5\" fill=\"#c08f5f\"/></svg>";
  const Rgba tileColour{0xc0, 0x8f, 0x5f, 255};
  struct Case {
    int w, h;       // screen, logical pixels
    float ortho;    // camera size, m
    Vec2 at;        // sprite centre, m
    float scale;    // node scale
    Vec2 size, tile;  // m
  };
  // These scales put tile edges between pixels. In the first case 768 px over 10 m gives 76.8 px
  // per metre, so tiles of 1 m meet at fractions of a pixel, where a gap or a blended edge would
  // show.
  const Case cases[] = {
      {1024, 768, 5.f, {0.13f, -0.41f}, 1.f, {9.f, 2.f}, {1.f, 1.f}},        // 76.8 px per metre
      {2560, 1080, 5.6f, {-0.07f, 0.29f}, 1.f, {12.f, 3.f}, {1.f, 0.5f}},    // 96.43 px per metre
      {1334, 750, 5.f, {0.31f, 0.17f}, 1.37f, {6.f, 2.f}, {1.4f, 1.f}},      // a scaled node
      {1600, 1000, 6.3f, {0.05f, -1.1f}, 0.83f, {10.3f, 2.7f}, {0.7f, 0.9f}}, // cropped last tiles
      // 54 px tiles: SDL_image rounds 37.5 x 1.44 up to a 55 px raster with an empty last column.
      {1334, 750, 5.f, {0.2f, 0.3f}, 1.f, {7.2f, 2.16f}, {0.72f, 0.72f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " + std::to_string(c.scale));
    ASSERT_TRUE(render_->SetLogicalSize(c.w, c.h));
    camera_->orthographicSize = c.ortho;
    auto* ground = AddSprite("Ground", "Art/tile", c.at);
    ground->node()->SetLocalScale({c.scale, c.scale, 1});
    ground->size = c.size;
    ground->tile = c.tile;
    engine_.Frame(kFrame);
    const eng::Image image = render_->CaptureScreen();
    ASSERT_EQ(image.width, c.w);
    // Every pixel well inside the ground's outline (one pixel in from its edges) is the tile's.
    const Vec2 half{c.size.x * c.scale * 0.5f, c.size.y * c.scale * 0.5f};
    const Vec3 topLeft = camera_->WorldToScreen({c.at.x - half.x, c.at.y + half.y, 0});
    const Vec3 bottomRight = camera_->WorldToScreen({c.at.x + half.x, c.at.y - half.y, 0});
    int seams = 0;
    std::string first;
    // Screen y grows downwards, so the loop goes from the top edge to the bottom one. The
    // outermost pixels are left out because they may be partly background.
    for (int y = static_cast<int>(std::ceil(topLeft.y)) + 1; y < static_cast<int>(bottomRight.y) - 1; ++y) {
      for (int x = static_cast<int>(std::ceil(topLeft.x)) + 1; x < static_cast<int>(bottomRight.x) - 1; ++x) {
        // A tolerance of 2 rather than the usual 12, since a seam may be no more than a slight
        // blend with what lies behind.
        if (Near(image.At(x, y), tileColour, 2)) continue;
        // Keeps the place and colour of the first bad pixel only, which is enough to find a seam
        // without flooding the output.
        if (seams++ == 0) first = std::to_string(x) + "," + std::to_string(y) + ": " + Show(image.At(x, y));
      }
    }
    EXPECT_EQ(seams, 0) << "first at " << first;
    // Removed, with a frame to carry that out, so the next case does not have this ground lying
    // under its own and hiding gaps.
    ground->node()->Destroy();
    engine_.Frame(kFrame);
  }
}

// ---------------------------------------------------------------------------------------------
// Backdrop: the far plane covers every view shape, keeping the picture's aspect

TEST(BackdropCover, SmallestSizeThatCoversTheView) {
  // The picture is scaled by the larger of the two ratios of view to picture. For 24 x 18 these
  // are 24 / 1334 = 0.018 and 18 / 750 = 0.024, so 0.024 gives 32.016 x 18. The tall picture takes
  // 20 / 50 = 0.4 and becomes 20 x 80. A zero width has no ratio, so the view's own size is
  // returned.
  const struct {
    Vec2 picture, view, want;
  } cases[] = {
      {{1334, 750}, {17.787f, 10}, {17.787f, 10}},  // the reference shape: exact
      {{1334, 750}, {24, 18}, {32.016f, 18}},       // 4:3 at camera size 9: full height, cropped at the sides
      {{1334, 750}, {23.7f, 10}, {23.7f, 13.325f}}, // 21:9: full width, cropped top and bottom
      {{50, 200}, {20, 10}, {20, 80}},              // a tall picture on a wide view
      {{0, 100}, {20, 10}, {20, 10}},               // no picture size: the view itself
  };
  for (const auto& c : cases) {
    const Vec2 got = eng::Backdrop::CoverSize(c.picture, c.view);
    EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.view.x << " x " << c.view.y;
    EXPECT_NEAR(got.y, c.want.y, 0.01f) << c.view.x << " x " << c.view.y;
  }
}

TEST_F(RenderFixture, BackdropFillsEveryViewShapeWhereverTheCameraIs) {
  // Blue left half, green right half, twice as wide as high.
  Node* n = engine_.CreateRoot("Sky");
  auto* sky = n->AddComponent<eng::Backdrop>();
  sky->picture = "Art/halves";
  // Away from the origin, so a backdrop that stayed at its node's place would leave the view
  // empty.
  cameraNode_->SetPosition({30, -7, -10});
  engine_.Frame(kFrame);
  const Rgba blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  const struct {
    int w, h;
  } shapes[] = {{1334, 750}, {1024, 768}, {2560, 1080}, {400, 400}};
  for (const auto& s : shapes) {
    // No frame runs between the shapes, so the backdrop has to fit itself to the view being drawn
    // and not to the screen. For the square one the view is 10 x 10 m and the 2:1 picture covers
    // it at 20 x 10, with 5 m cut off on either side.
    const eng::Image shot = render_->RenderCameraToImage(*camera_, s.w, s.h);
    ASSERT_EQ(shot.width, s.w);
    // Every edge pixel is sky, the left half blue and the right half green: centred, not stretched
    // off-centre, and no background anywhere.
    for (int y : {0, s.h / 2, s.h - 1}) {
      EXPECT_TRUE(Near(shot.At(0, y), blue)) << s.w << "x" << s.h << " left at y " << y;
      // Three pixels off the middle steers clear of the column where the two colours may blend,
      // yet still catches a picture that is off centre.
      EXPECT_TRUE(Near(shot.At(s.w / 2 - 3, y), blue)) << s.w << "x" << s.h << " left of centre at y " << y;
      EXPECT_TRUE(Near(shot.At(s.w / 2 + 3, y), green)) << s.w << "x" << s.h << " right of centre at y " << y;
      EXPECT_TRUE(Near(shot.At(s.w - 1, y), green)) << s.w << "x" << s.h << " right at y " << y;
    }
  }
}
