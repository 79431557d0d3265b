#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Engine.hpp"

namespace {

// A level-sized world: one ground, a border on each side and boxes in stacks, as many bodies in
// all as the first argument (50 is a busy level). Second argument 0: sleeping is off, so every
// step does the full work of a busy moment in a level; 1: the boxes settle and sleep first, so
// a step is mostly the engine's own cost around Box2D's.
constexpr int kSettleSteps = 600;  // 12 s of game time

struct Layout {
  int boxes, columns;
  float halfWidth;  // of the ground
  explicit Layout(int bodies)
      : boxes(bodies - 3), columns(std::max(8, static_cast<int>(std::sqrt(static_cast<float>(bodies))))),
        halfWidth(2.f * static_cast<float>(columns) + 4.f) {}
  eng::Vec2 Box(int i) const {
    return {-halfWidth + 6.f + 4.f * static_cast<float>(i % columns), 0.55f + 1.05f * static_cast<float>(i / columns)};
  }
};

void BM_PhysicsStepEngine(benchmark::State& state) {
  const Layout layout(static_cast<int>(state.range(0)));
  eng::Engine engine;
  eng::PhysicsSettings settings;
  settings.allowSleep = state.range(1) != 0;
  auto* world = engine.AddSystem<eng::PhysicsWorld>(settings);
  auto wall = [&](const char* name, eng::Vec2 at, eng::Vec2 size) {
    eng::Node* n = engine.CreateRoot(name);
    n->SetPosition(eng::Vec3(at));
    n->AddComponent<eng::BoxCollider2D>()->SetSize(size);
  };
  const float w = layout.halfWidth;
  wall("Ground", {0, -0.5f}, {2 * w, 1});
  wall("BorderL", {-w - 0.5f, 5}, {1, 10});
  wall("BorderR", {w + 0.5f, 5}, {1, 10});
  for (int i = 0; i < layout.boxes; ++i) {
    eng::Node* n = engine.CreateRoot("Box" + std::to_string(i));
    n->SetPosition(eng::Vec3(layout.Box(i)));
    n->AddComponent<eng::Rigidbody2D>();
    n->AddComponent<eng::BoxCollider2D>();
  }
  for (int i = 0; i < kSettleSteps && settings.allowSleep; ++i) world->FixedStep(0.02f);
  for (auto _ : state) world->FixedStep(0.02f);
  state.counters["bodies"] = static_cast<double>(world->BodyCount());
}
BENCHMARK(BM_PhysicsStepEngine)->ArgsProduct({{50, 100, 1000}, {0, 1}});

void BM_PhysicsStepBox2DAlone(benchmark::State& state) {
  const Layout layout(static_cast<int>(state.range(0)));
  b2World world(b2Vec2(0, -9.81f));
  world.SetAllowSleeping(state.range(1) != 0);
  auto body = [&](b2BodyType type, eng::Vec2 at, eng::Vec2 size) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  };
  const float w = layout.halfWidth;
  body(b2_staticBody, {0, -0.5f}, {2 * w, 1});
  body(b2_staticBody, {-w - 0.5f, 5}, {1, 10});
  body(b2_staticBody, {w + 0.5f, 5}, {1, 10});
  for (int i = 0; i < layout.boxes; ++i) body(b2_dynamicBody, layout.Box(i), {1, 1});
  for (int i = 0; i < kSettleSteps && world.GetAllowSleeping(); ++i) world.Step(0.02f, 8, 3);
  for (auto _ : state) world.Step(0.02f, 8, 3);
  state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}
BENCHMARK(BM_PhysicsStepBox2DAlone)->ArgsProduct({{50, 100, 1000}, {0, 1}});

}  // namespace
