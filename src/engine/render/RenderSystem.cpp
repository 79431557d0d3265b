#include "engine/render/RenderSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <thread>

#include "engine/gfx/detail/RenderTarget.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"

namespace eng {
namespace {

Rgba ToRgba(const Color& c) {
  return {c.R8(), c.G8(), c.B8(), c.A8()};
}

}  // namespace

RenderSystem::RenderSystem(const RenderSettings& settings)
    : pollEventsIfAlone(settings.pollEventsIfAlone), settings_(settings), headless_(settings.headless) {
  // Text images stay surfaces: each drawer uploads only the image it shows, once per change;
  // they outlive a change of screen.
  textImages_ = std::make_unique<TextCache>(text_, nullptr);
  CreateScreen(settings);
}

bool RenderSystem::SetLogicalSize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  settings_.width = width;
  settings_.height = height;
  textures_.reset();
  renderer_.reset();
  window_.reset();
  CreateScreen(settings_);
  ++screenGeneration_;
  return Ok();
}

void RenderSystem::CreateScreen(const RenderSettings& settings) {
  WindowSettings ws;
  ws.logicalWidth = settings.width;
  ws.logicalHeight = settings.height;
  ws.headless = settings.headless;
  ws.fullscreen = settings.fullscreen;
  ws.remember = settings.rememberWindow;
  window_ = Window::Create(ws);
  if (!window_) {
    Log::Error("RenderSystem: no screen; nothing will be drawn");
    textures_ = std::make_unique<TextureCache>(nullptr);
    return;
  }
  logical_ = window_->LogicalSize();
  textures_ = std::make_unique<TextureCache>(window_->Renderer());
  // Pictures a frame needs are rasterised side by side rather than one after another.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  textures_->SetWorkers(static_cast<int>(std::min(cores - 1, settings.headless ? 0u : 2u)));
  renderer_ = std::make_unique<Renderer2D>(window_->Renderer());
}

RenderSystem::~RenderSystem() {
  // Pictures go before the renderer that made them.
  textures_.reset();
  renderer_.reset();
  window_.reset();
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::Instance();
  return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

bool RenderSystem::ParseScreenSize(std::string_view text, int& width, int& height) {
  const size_t cross = text.find_first_of("x*");
  if (cross == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  const std::string_view a = text.substr(0, cross);
  const std::string_view b = text.substr(cross + 1);
  auto [endA, errA] = std::from_chars(a.data(), a.data() + a.size(), w);
  auto [endB, errB] = std::from_chars(b.data(), b.data() + b.size(), h);
  if (errA != std::errc() || errB != std::errc() || endA != a.data() + a.size() ||
      endB != b.data() + b.size())
    return false;
  if (w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

float RenderSystem::PixelDensity() const {
  return window_ ? window_->PixelDensity() : 1.f;
}

SDL_Renderer* RenderSystem::SdlRenderer() const {
  return window_ ? window_->Renderer() : nullptr;
}

void RenderSystem::BeginFrame() {
  if (!pollEventsIfAlone || headless_ || !window_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

bool RenderSystem::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    if (Engine* engine = Engine::Instance()) engine->RequestQuit();
    return true;
  }
  // Resizing needs nothing more here: the renderer's logical size scales and letterboxes. The
  // window itself keeps its place and size for the next start. Whatever the window went through
  // (shown, exposed, resized), the next frame is drawn in full.
  if (event.type == SDL_WINDOWEVENT) {
    if (window_) window_->HandleEvent(event);
    if (renderer_) renderer_->Invalidate();
    return true;
  }
  return window_ && window_->HandleEvent(event);
}

void RenderSystem::LateFrame() {
  StepCameraRig(Time::Delta());
}

void RenderSystem::WaitForEvent(double seconds) {
  // A null event leaves the event in the queue for the input system's poll.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

void RenderSystem::Render() {
  if (headless_ || !window_ || window_->IsHidden()) return;
  // The window shows bodies between their last two physics steps, so motion is even whatever
  // the frame rate; headless captures show the simulated state itself.
  Engine* engine = Engine::Instance();
  if (engine) engine->BeginDrawingPose();
  // A frame the same as the one on screen is neither drawn nor shown again.
  if (renderer_) renderer_->SetSkipUnchanged(true);
  const bool drawn = DrawFrame();
  if (renderer_) renderer_->SetSkipUnchanged(false);
  if (engine) engine->EndDrawingPose();
  if (drawn && !(renderer_ && renderer_->UnchangedLastFrame())) {
    if (beforePresent_ && !window_->PresentSynced()) beforePresent_();
    window_->Present();
  }
}

bool RenderSystem::DrawFrame() {
  if (!window_) return false;
  Rgba clear;
  const Camera2D view = MainCamera2D(clear);
  // With no camera, only screen layers are drawn. Undrawn frames only as a scene comes in, a
  // few at most: later, a picture that changes size every frame (a growing button) would
  // otherwise keep the screen still.
  constexpr int kMaxUndrawn = 6;
  const bool mayWait = headless_ || !freshScene_ || undrawn_ >= kMaxUndrawn;
  const bool drawn = Draw(view, clear, PixelDensity(), Camera::Main() != nullptr, true, mayWait);
  undrawn_ = drawn ? 0 : undrawn_ + 1;
  if (drawn) freshScene_ = false;
  return drawn;
}

Camera2D RenderSystem::MainCamera2D(Rgba& clear) const {
  const Vec2 screen{static_cast<float>(logical_.w), static_cast<float>(logical_.h)};
  if (const Camera* main = Camera::Main()) {
    clear = ToRgba(main->backgroundColor);
    return main->View(screen);
  }
  clear = colors::Black;
  Camera2D view;
  view.screenSize = screen;
  return view;
}

bool RenderSystem::Draw(const Camera2D& camera, Rgba clear, float density, bool withWorld, bool withLayers,
                        bool mayWait) {
  textures_->SetWaitForPictures(false);
  textures_->TakeMisses();
  Collect(camera, density, withWorld, withLayers);
  const bool missing = textures_->TakeMisses() > 0;
  textures_->SetWaitForPictures(true);
  if (missing) {
    if (!mayWait) {
      textures_->EndFrame();
      return false;
    }
    // Every missing picture is being made at once; gather again once they all are.
    textures_->FinishPending();
    Collect(camera, density, withWorld, withLayers);
  }
  renderer_->SetClearColor(clear);
  renderer_->Render(list_, camera);
  ++framesDrawn_;
  textures_->EndFrame();  // pictures left behind by the last screen or level go after a while
  return true;
}

void RenderSystem::Collect(const Camera2D& camera, float density, bool withWorld, bool withLayers) {
  list_.Clear();
  RenderContext context{camera, density, this};
  if (withWorld) {
    Engine* engine = Engine::Instance();
    found_.clear();
    if (engine) {
      engine->PersistentRoot()->GetComponentsInChildren(found_);
      engine->SceneRoot()->GetComponentsInChildren(found_);
    }
    for (Renderable* r : found_)
      if (r->IsActiveAndEnabled()) r->Collect(list_, context);
  }
  if (withLayers) {
    const std::vector<RenderLayer*> layers = layers_;  // a layer may leave while drawing
    for (RenderLayer* layer : layers) layer->Collect(list_, camera);
  }
}

Image RenderSystem::CaptureScreen() {
  if (!window_) {
    Log::Error("CaptureScreen: no screen");
    return {};
  }
  DrawFrame();
  return window_->CaptureScreen();
}

Image RenderSystem::RenderCameraToImage(const Camera& camera, int width, int height) {
  if (!window_ || width <= 0 || height <= 0) {
    Log::ErrorS("RenderCameraToImage: no screen or bad size ", width, "x", height);
    return {};
  }
  auto target = RenderTarget::Create(window_->Renderer(), width, height);
  if (!target) return {};
  const Camera2D view = camera.View({static_cast<float>(width), static_cast<float>(height)});
  {
    RenderTarget::Scope scope(window_->Renderer(), target.get());
    Draw(view, ToRgba(camera.backgroundColor), 1.f, true, false);
  }
  return target->ReadPixels();
}

void RenderSystem::AddLayer(RenderLayer* layer) {
  if (layer && std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void RenderSystem::RemoveLayer(RenderLayer* layer) {
  std::erase(layers_, layer);
}

}  // namespace eng
