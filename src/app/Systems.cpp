#include "app/Systems.hpp"

#include <memory>

#include "core/Localization.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/input/Gesture.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/WindowIcon.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ToastLayer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/PrefsSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace app {

namespace {

// A tap or press on a world object counts when it lands on one of the object's own shapes; an
// object without shapes is hit within half a metre of its position.
bool HitsNodeShapes(eng::Node* node, eng::Vec2 world) {
  auto colliders = node->GetComponents<eng::Collider2D>();
  if (colliders.empty()) {
    eng::Vec2 d = world - node->Position().xy();
    return d.x * d.x <= 0.25f && d.y * d.y <= 0.25f;
  }
  for (auto* c : colliders)
    if (c->IsActiveAndEnabled() && c->OverlapPoint(world)) return true;
  return false;
}

eng::Vec2 ScreenToWorld(eng::Vec2 screen) {
  eng::Camera* cam = eng::Camera::Main();
  return cam ? cam->ScreenToWorld(screen, 10.f).xy() : screen;
}

eng::Vec2 WorldToScreen(eng::Vec2 world) {
  eng::Camera* cam = eng::Camera::Main();
  return cam ? cam->WorldToScreen({world.x, world.y, 0.f}).xy() : world;
}

// Owns the toast's drawer for as long as the renderer it is registered with (systems go in
// reverse order of creation, so this one is gone before the renderer).
class ToastOverlay : public eng::EngineSystem {
 public:
  explicit ToastOverlay(eng::RenderSystem& renderer) : renderer_(renderer), layer_(renderer) {
    renderer_.AddLayer(&layer_);
  }
  ~ToastOverlay() override { renderer_.RemoveLayer(&layer_); }

 private:
  eng::RenderSystem& renderer_;
  eng::ToastLayer layer_;
};

}  // namespace

void AddEngineSystems(eng::Engine& engine, const SystemsSettings& s) {
  if (!s.headless) eng::Platform::SetBridge(eng::MakePlatformBridge(eng::BridgeMode::Windowed));
  eng::Platform::SetScreenSize(s.width, s.height);
  Localization::SetSystemLanguageProvider([] { return eng::Platform::SystemLanguage(); });

  engine.AddSystem<eng::AudioSystem>();
  engine.AddSystem<eng::PrefsSystem>();
  engine.AddSystem<eng::PlatformSystem>();
  auto* input = engine.AddSystem<eng::InputSystem>(!s.headless);
  input->SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
  input->SetWorldToScreen(WorldToScreen);
  input->Gestures().SetScreenToWorld(ScreenToWorld);
  input->Gestures().SetHitTester(HitsNodeShapes);
  engine.AddSystem<eng::PhysicsWorld>();

  constexpr const char* kIcon = "UI/Art/ICON/AppIcon.svg";
  if (!s.headless) eng::PrepareWindowIcon(kIcon);  // rasterised while the window is being made
  eng::RenderSettings render;
  render.width = s.width;
  render.height = s.height;
  render.headless = s.headless;
  render.rememberWindow = !s.headless;
  render.pollEventsIfAlone = false;  // the input system polls and hands window events over
  auto* renderer = engine.AddSystem<eng::RenderSystem>(render);
  input->AddEventListener([renderer](const SDL_Event& e) { renderer->HandleEvent(e); });
  input->AddEventListener([](const SDL_Event& e) { eng::ApplyWindowIconOnShow(e, kIcon); });
  input->AddEventListener([](const SDL_Event& e) { eng::AudioDevice::HandleEvent(e); });
  engine.AddSystem<eng::UiSystem>(*renderer);  // before the toast, which draws over every screen
  engine.AddSystem<ToastOverlay>(*renderer);
}

}  // namespace app
