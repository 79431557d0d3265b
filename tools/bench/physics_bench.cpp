/*
 * Times one 0.02 s physics step on the same set of boxes twice, once through the engine's nodes
 * and components and once on a bare Box2D world, so the two figures can be set side by side. Both
 * take box positions from one helper and turn sleeping off. A change to the walls or step length
 * in one has to be repeated in the other.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Engine.hpp"

namespace {

// A level-sized world: one ground, a border on each side and 47 boxes in stacks, 50 bodies.
// Sleeping is off so every step does the full work of a busy moment in a level.
constexpr int kColumns = 8, kRows = 6;
constexpr int kBoxes = kColumns * kRows - 1;

// Fills rows from the bottom up, columns 4 m apart and rows 1.05 m apart, so unit boxes start with
// 0.05 m gaps: i = 10 is column 2, row 1, at (-6, 1.6).
eng::Vec2 BoxPlace(int i) {
  return {-14.f + 4.f * (i % kColumns), 0.55f + 1.05f * (i / kColumns)};
}

void BM_PhysicsStepEngine(benchmark::State& state) {
  eng::Engine engine;
  eng::PhysicsSettings settings;
  settings.allowSleep = false;
  auto* world = engine.AddSystem<eng::PhysicsWorld>(settings);
  auto wall = [&](const char* name, eng::Vec2 at, eng::Vec2 size) {
    eng::Node* n = engine.CreateRoot(name);
    n->SetPosition(eng::Vec3(at));
    n->AddComponent<eng::BoxCollider2D>()->SetSize(size);
  };
  wall("Ground", {0, -0.5f}, {40, 1});
  wall("BorderL", {-20.5f, 5}, {1, 10});
  wall("BorderR", {20.5f, 5}, {1, 10});
  for (int i = 0; i < kBoxes; ++i) {
    eng::Node* n = engine.CreateRoot("Box" + std::to_string(i));
    n->SetPosition(eng::Vec3(BoxPlace(i)));
    n->AddComponent<eng::Rigidbody2D>();
    n->AddComponent<eng::BoxCollider2D>();
  }
  for (auto _ : state) world->FixedStep(0.02f);
  state.counters["bodies"] = static_cast<double>(world->BodyCount());
}
BENCHMARK(BM_PhysicsStepEngine);

void BM_PhysicsStepBox2DAlone(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  world.SetAllowSleeping(false);
  auto body = [&](b2BodyType type, eng::Vec2 at, eng::Vec2 size) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape shape;
    // SetAsBox takes half extents, so the full sizes are halved here.
    shape.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0.4f;
    // Box2D clones the shape, so the local one may go out of scope.
    b->CreateFixture(&fd);
  };
  body(b2_staticBody, {0, -0.5f}, {40, 1});
  body(b2_staticBody, {-20.5f, 5}, {1, 10});
  body(b2_staticBody, {20.5f, 5}, {1, 10});
  for (int i = 0; i < kBoxes; ++i) body(b2_dynamicBody, BoxPlace(i), {1, 1});
  for (auto _ : state) world.Step(0.02f, 8, 3);
  state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}
BENCHMARK(BM_PhysicsStepBox2DAlone);

}  // namespace
