// Harness checks of a level against the screen it is played on.
//
// The safe area is the screen minus the play screen's controls: the walk, jump and run-jump
// buttons, the hint, replay and pause buttons and the level-number label, each taken from the
// play screen's own references and placed by the live layout, so the check follows the layout
// and the screen size the script chose. A level's key objects are its start (the sheep's body
// there), the description line as drawn, every door, key, padlock, box and sign (pictures of
// Props/), and every trap; each is mapped to the screen through the main camera.
#include "app/ScreenCommands.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameCtrl.hpp"
#include "game/PlayLevel.hpp"
#include "game/SceneLookup.hpp"
#include "ui/PlayUI.hpp"

namespace app {

namespace {

using Args = std::vector<std::string>;

struct Zone {
  std::string name;
  eng::Rect screen;  // logical pixels, top-left origin
};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const eng::Rect& r) {
  std::ostringstream s;
  s.precision(3);
  s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
  return s.str();
}

template <typename T>
void AddControl(std::vector<Zone>& zones, const eng::Handle<T>& control) {
  if (!control || !control->node()->ActiveInHierarchy()) return;
  const auto* rect = control->node()->template GetComponent<eng::RectTransform>();
  if (!rect) return;
  const eng::RectF r = rect->ScreenRect();
  zones.push_back({control->node()->Name(), {r.x, r.y, r.w, r.h}});
}

// The controls on screen now: the one definition of where the puzzle must not be.
std::vector<Zone> ControlZones(const PlayUI& play) {
  std::vector<Zone> zones;
  AddControl(zones, play.leftBtnPress);
  AddControl(zones, play.rightBtnPress);
  AddControl(zones, play.jumpBtnDown);
  AddControl(zones, play.runJumpBtnDown);
  AddControl(zones, play.tipBtn);
  AddControl(zones, play.replayBtn);
  AddControl(zones, play.pauseBtn);
  AddControl(zones, play.levelText);
  return zones;
}

struct KeyObject {
  std::string name;
  eng::Rect world;  // lower-left corner, m
};

eng::Rect Around(eng::Vec2 centre, eng::Vec2 size) {
  return {centre.x - std::fabs(size.x) * 0.5f, centre.y - std::fabs(size.y) * 0.5f, std::fabs(size.x),
          std::fabs(size.y)};
}

void Collect(eng::Node* node, std::vector<KeyObject>& out) {
  if (!node->ActiveInHierarchy()) return;
  const bool trap = node->GetComponentByType("Trap") != nullptr;
  const auto* sprite = node->GetComponent<eng::SpriteRenderer>();
  const bool prop = sprite && sprite->picture.find("/Props/") != std::string::npos;
  if (trap) {
    if (const auto* c = node->GetComponent<eng::Collider2D>()) out.push_back({node->Path(), c->Bounds()});
  } else if (prop) {
    const eng::Vec2 scale = node->LossyScale();
    const eng::Vec2 base = sprite->BaseSize();
    out.push_back({node->Path(), Around(node->Position().xy(), {base.x * scale.x, base.y * scale.y})});
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i), out);
}

bool ClearOfControls(Harness& h, const Args&, std::string& error) {
  GameCtrl* gc = h.Booted() ? GameCtrl::Instance() : nullptr;
  PlayLevel* level = gc ? gc->curPlayLevel.Get() : nullptr;
  eng::Camera* camera = eng::Camera::Main();
  PlayUI* play = gc ? ComponentOn<PlayUI>(gc->playUI, "playUI", "PlayUI") : nullptr;
  if (!level || !camera || !play) {
    error = "expected a loaded level, a main camera and the play screen";
    return false;
  }
  // Draw once so the description line has its picture, hence its size, for this screen.
  if (auto* render = eng::RenderSystem::Current()) render->DrawFrame();

  std::vector<KeyObject> objects;
  Collect(level->node(), objects);
  if (level->playerPosTsf) {
    // The sheep's body standing on the start marker.
    eng::Rect body{-0.5f, 0.f, 1.f, 1.f};
    if (eng::Node* player = h.Engine().Find("/Player"))
      if (const auto* c = player->GetComponent<eng::Collider2D>()) {
        const eng::Rect b = c->Bounds();
        const eng::Vec2 at = player->Position().xy();
        body = {b.x - at.x, b.y - at.y, b.w, b.h};
      }
    const eng::Vec2 start = level->playerPosTsf->Position().xy();
    objects.push_back({"start", {start.x + body.x, start.y + body.y, body.w, body.h}});
  }
  if (level->descTextM && !level->descTextM->text.empty()) {
    const eng::TextMesh& desc = *level->descTextM;
    const eng::RenderSystem* render = eng::RenderSystem::Current();
    const float ppu = render ? camera->View().PixelsPerUnit() * render->PixelDensity() : 0.f;
    if (auto picture = desc.Picture(); picture && ppu > 0.f)
      objects.push_back({"description", Around(desc.node()->Position().xy(),
                                               {picture->PixelWidth() / ppu, picture->PixelHeight() / ppu})});
    else
      objects.push_back({"description", Around(desc.node()->Position().xy(), {0.f, desc.fontSize})});
  }

  const std::vector<Zone> zones = ControlZones(*play);
  std::string faults;
  for (const KeyObject& o : objects) {
    const eng::Vec3 a = camera->WorldToScreen({o.world.x, o.world.y, 0.f});
    const eng::Vec3 b = camera->WorldToScreen({o.world.x + o.world.w, o.world.y + o.world.h, 0.f});
    const eng::Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    for (const Zone& z : zones)
      if (Overlap(screen, z.screen))
        faults += "\n  " + o.name + " " + Describe(screen) + " lies under " + z.name + " " + Describe(z.screen);
  }
  if (faults.empty()) return true;
  error = "key objects under the controls:" + faults;
  return false;
}

// In the world: inside the bounds the camera is confined to (the level's polygon or the main
// scene's), or the level already has its result.
bool InWorld(Harness& h, const Args&, std::string& error) {
  GameCtrl* gc = h.Booted() ? GameCtrl::Instance() : nullptr;
  eng::Node* player = h.Engine().Find("/Player");
  eng::Node* follow = h.Engine().Find("/FollowCam");
  const auto* confiner = follow ? follow->GetComponent<eng::CameraConfiner>() : nullptr;
  if (!gc || !player || !confiner || confiner->points.size() < 2) {
    error = "expected a booted main scene with /Player and a confined /FollowCam";
    return false;
  }
  if (gc->GameState() == EGameState::Menu_Result) return true;
  float x0 = confiner->points[0].x, x1 = x0, y0 = confiner->points[0].y, y1 = y0;
  for (eng::Vec2 p : confiner->points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const eng::Vec2 at = player->Position().xy();
  if (at.x >= x0 && at.x <= x1 && at.y >= y0 && at.y <= y1) return true;
  std::ostringstream s;
  s << "expected the sheep inside the world (" << x0 << ".." << x1 << ", " << y0 << ".." << y1
    << ") or a result, got (" << at.x << ", " << at.y << ") in state " << EGameStateName(gc->GameState());
  error = s.str();
  return false;
}

}  // namespace

void AddScreenCommands(Harness& h) {
  h.AddCommand("expect clear-of-controls",
               "expect clear-of-controls  (the level's start, doors, keys, traps and description lie clear of the "
               "play screen's controls)",
               ClearOfControls);
  h.AddCommand("expect in-world",
               "expect in-world  (the sheep is inside the level's camera bounds, or the level has its result)",
               InWorld);
}

}  // namespace app
