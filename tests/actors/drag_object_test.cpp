// Dragging world objects with a long press: axes, short presses, physics, drawing order, and
// the player's drag switched by the level.
#include <gtest/gtest.h>

#include <string>

#include "actors/DragObjectXY.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameScreens.hpp"
#include "game/SceneLookup.hpp"
#include "support/drag_fixture.hpp"

namespace {

using dragtest::DragTest;

class DragObjectTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    AddCamera();
    eng::Node* ground = engine->CreateRoot("Ground");
    ground->SetLayer(9);
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider2D>()->SetSize({20, 1});
  }

  enum class Body { Dynamic, Kinematic, None };

  // A 1 x 1 m box centred at `at` with a sprite at order 5, a body unless `withBody` is false.
  DragObjectXY* Box(eng::Vec2 at, bool withBody = true, DragDir dir = DragDir::XY) {
    return Box(at, withBody ? Body::Dynamic : Body::None, dir);
  }
  DragObjectXY* Box(eng::Vec2 at, Body kind, DragDir dir = DragDir::XY) {
    eng::Node* n = engine->CreateRoot("Box");
    n->SetLayer(11);
    n->SetPosition({at, 0});
    if (kind != Body::None) {
      auto* rb = n->AddComponent<eng::Rigidbody2D>();
      rb->SetFixedRotation(true);
      if (kind == Body::Kinematic) rb->SetKinematic(true);
    }
    n->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    n->AddComponent<eng::SpriteRenderer>()->sortingOrder = 5;
    auto* drag = n->AddComponent<DragObjectXY>();
    drag->dragDir = dir;
    drag->DragStarted.AddListener([this](eng::Node*) { ++started; });
    drag->DragUpdated.AddListener([this](eng::Node*) { ++updated; });
    drag->DragEnded.AddListener([this](eng::Node*) { ++ended; });
    Frames(1);
    return drag;
  }

  int started = 0, updated = 0, ended = 0;
};

TEST_F(DragObjectTest, LongPressThenMoveDragsAlongTheAllowedAxes) {
  struct Case {
    const char* what;
    DragDir dir;
    bool body;
    eng::Vec2 expected;
  };
  // From the ground at (0, 0.5) toward (3, 3.5); the finger grabs the box 0.3 m right of and
  // 0.2 m below its centre.
  const Case cases[] = {
      {"free, through physics", DragDir::XY, true, {3, 3.5f}},
      {"horizontal only, sliding on the ground", DragDir::X, true, {3, 0.5f}},
      {"vertical only", DragDir::Y, true, {0, 3.5f}},
      {"free, no body", DragDir::XY, false, {3, 3.5f}},
      {"vertical only, no body", DragDir::Y, false, {0, 3.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    started = updated = ended = 0;
    DragObjectXY* drag = Box({0, 0.5f}, c.body, c.dir);
    eng::Node* box = drag->node();
    const eng::Vec2 start = box->Position().xy();
    HoldAndDrag(start + eng::Vec2{0.3f, -0.2f}, {3.3f, 3.3f});
    Frames(3);  // a still finger holds the box where it was put
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_NEAR(box->Position().x, c.expected.x, 0.02);
    EXPECT_NEAR(box->Position().y, c.expected.y + (start.y - 0.5f), 0.02);
    Up();
    EXPECT_EQ(started, 1);
    EXPECT_GE(updated, 5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(drag->IsDragging());
    box->Destroy();
    Frames(1);
  }
}

TEST_F(DragObjectTest, ShortPressesSwipesAndPressesOffTheObjectDoNotDrag) {
  DragObjectXY* drag = Box({0, 2}, false);
  eng::Node* box = drag->node();
  const eng::Vec2 on = ToScreen({0, 2});
  // Down and up in one frame: shorter than the minimum.
  DownAtScreen(on);
  Up();
  // Moving away in the first frame, before the press counts.
  DownAtScreen(on);
  MoveToScreen(on + eng::Vec2{150, 0});
  MoveToScreen(on + eng::Vec2{300, 0});
  Up();
  // Held long enough, but beside the object.
  HoldAndDrag({1.5f, 2}, {4, 2});
  Up();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(box->Position(), eng::Vec3(0, 2, 0));
  EXPECT_EQ(box->GetComponent<eng::SpriteRenderer>()->sortingOrder, 5);
}

TEST_F(DragObjectTest, ABodyDraggedIntoTheGroundStaysOnIt) {
  struct Case {
    const char* what;
    int steps;  // frames for a 6 m push downward
  };
  // 6 m in 3 frames is 60 m/s, a very fast finger.
  for (Case c : {Case{"slow", 30}, Case{"fast", 3}}) {
    SCOPED_TRACE(c.what);
    DragObjectXY* drag = Box({0, 1.5f});
    eng::Node* box = drag->node();
    HoldAndDrag({0, 1.5f}, {0, -4.5f}, 3, c.steps);
    Frames(5);
    EXPECT_NEAR(box->Position().y, 0.5, 0.06) << "pressed onto the ground top at 0, not through it";
    // Dragged sideways along the ground while pressed onto it.
    MoveToScreen(ToScreen({2, -4.5f}));
    Frames(3);
    EXPECT_NEAR(box->Position().x, 2, 0.05);
    EXPECT_NEAR(box->Position().y, 0.5, 0.06);
    Up();
    Frames(10);
    EXPECT_NEAR(box->Position().y, 0.5, 0.02);
    EXPECT_NEAR(box->GetComponent<eng::Rigidbody2D>()->Velocity().y, 0, 0.05);
    box->Destroy();
    Frames(1);
  }
}

TEST_F(DragObjectTest, ScaleAndDrawingOrderAreRaisedWhileDraggedAndRestoredAfter) {
  DragObjectXY* drag = Box({0, 2});
  drag->DragScale = 1.5f;
  eng::Node* box = drag->node();
  auto* sprite = box->GetComponent<eng::SpriteRenderer>();
  HoldAndDrag({0, 2}, {1, 3});
  EXPECT_EQ(sprite->sortingOrder, DragObjectXY::kFrontSortOrder);
  EXPECT_NEAR(box->LocalScale().x, 1.5, 1e-5);
  // Pressed into the ground mid-drag: physics, not the finger, decides where it is.
  MoveToScreen(ToScreen({1, -3}));
  Frames(5);
  EXPECT_GT(box->Position().y, 0.45f) << "held up by the ground, not at the finger 3 m below it";
  EXPECT_LT(box->Position().y, 0.8f);
  Up();
  Frames(20);  // falls to the ground after the release
  EXPECT_EQ(sprite->sortingOrder, 5);
  EXPECT_NEAR(box->LocalScale().x, 1, 1e-5);
  EXPECT_NEAR(box->LocalScale().y, 1, 1e-5);
  EXPECT_NEAR(box->Position().y, 0.5, 0.02);

  // Switched off in the middle of a drag: restored too, and its recogniser is gone.
  const size_t withDrag = input->Gestures().Count();
  HoldAndDrag({1, 0.5f}, {1, 3});
  EXPECT_EQ(sprite->sortingOrder, DragObjectXY::kFrontSortOrder);
  drag->SetEnabled(false);
  EXPECT_EQ(input->Gestures().Count(), withDrag - 1);
  EXPECT_EQ(sprite->sortingOrder, 5);
  EXPECT_NEAR(box->LocalScale().x, 1, 1e-5);
  EXPECT_EQ(ended, 2);
  Up();
  drag->SetEnabled(true);
  EXPECT_EQ(input->Gestures().Count(), withDrag);
}

TEST_F(DragObjectTest, DragsStopAtWallsAndAtTheEdgeOfTheView) {
  // A wall 1 m wide from x 3 to 4, standing on the ground; the camera shows x -8.9 .. 8.9, y -5 .. 5.
  eng::Node* wall = engine->CreateRoot("Wall");
  wall->SetLayer(9);
  wall->SetPosition({3.5f, 2, 0});
  wall->AddComponent<eng::BoxCollider2D>()->SetSize({1, 4});
  const float viewRight = camera->ScreenToWorld(eng::Camera::ScreenSize(), 0).x;
  const float viewTop = camera->ScreenToWorld({0, 0}, 0).y;
  struct Case {
    const char* what;
    Body body;
    eng::Vec2 from, to;  // finger, grabbing the box at its centre
    eng::Vec2 expected;
  };
  const Case cases[] = {
      {"into the wall, a dynamic body", Body::Dynamic, {0, 0.5f}, {6, 0.5f}, {2.5f, 0.5f}},
      {"into the wall, a kinematic body", Body::Kinematic, {0, 1.5f}, {6, 1.5f}, {2.5f, 1.5f}},
      {"into the wall, no body", Body::None, {0, 1.5f}, {6, 1.5f}, {2.5f, 1.5f}},
      {"slantwise into the wall, no body: slides up along it", Body::None, {0, 1.5f}, {6, 3.5f}, {2.5f, 3.5f}},
      {"slantwise down onto the wall's top, no body: stops on the top", Body::None, {2, 7}, {3.5f, 3.5f}, {3.5f, 4.5f}},
      {"slantwise down onto the wall's top, a kinematic body", Body::Kinematic, {2, 7}, {3.5f, 3.5f}, {3.5f, 4.5f}},
      {"down into the ground, no body", Body::None, {-2, 2}, {-2, -3}, {-2, 0.5f}},
      {"past the top of the view, a dynamic body", Body::Dynamic, {-2, 0.5f}, {-2, 9}, {-2, viewTop - 0.5f}},
      {"past the top of the view, no body", Body::None, {-2, 2}, {-2, 9}, {-2, viewTop - 0.5f}},
      {"over the wall and past the right edge, no body", Body::None, {5, 2}, {12, 2}, {viewRight - 0.5f, 2}},
      {"past the right edge, a kinematic body", Body::Kinematic, {5, 2}, {12, 2}, {viewRight - 0.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DragObjectXY* drag = Box(c.from, c.body);
    eng::Node* box = drag->node();
    HoldAndDrag(c.from, c.to, 3, 12);
    Frames(5);
    EXPECT_NEAR(box->Position().x, c.expected.x, 0.06);
    EXPECT_NEAR(box->Position().y, c.expected.y, 0.06);
    Up();
    box->Destroy();
    Frames(1);
  }
}

TEST_F(DragObjectTest, AnObjectDroppedInsideASolidGlidesBackToWhereTheDragBegan) {
  DragObjectXY* drag = Box({-4, 3}, false);
  eng::Node* box = drag->node();
  HoldAndDrag({-4, 3}, {4, 3});
  // A block slides onto the held box (a level event moved it), so it is let go inside it.
  eng::Node* block = engine->CreateRoot("Block");
  block->SetLayer(9);
  block->SetPosition({4, 3, 0});
  block->AddComponent<eng::BoxCollider2D>()->SetSize({3, 2});
  Frames(1);
  Up();
  Frames(2);
  const float halfway = box->Position().x;
  EXPECT_LT(halfway, 3.9f) << "on its way back";
  EXPECT_GT(halfway, -3.9f) << "gliding, not jumping there";
  Seconds(0.5);
  EXPECT_NEAR(box->Position().x, -4, 0.02);
  EXPECT_NEAR(box->Position().y, 3, 0.02);

  // Let go where nothing overlaps it, it stays.
  HoldAndDrag({-4, 3}, {-1, 3});
  Up();
  Seconds(0.5);
  EXPECT_NEAR(box->Position().x, -1, 0.02);
}

// Through the real main scene and level loads.
TEST_F(DragTest, ThePlayersDragIsOnExactlyInLevelsThatAskForIt) {
  LoadMainScene();
  DragObjectXY* drag = player->DragPlayer();
  ASSERT_NE(drag, nullptr);
  EXPECT_FALSE(drag->IsEnabled()) << "off in the scene";
  struct Step {
    const char* level;
    bool dragOn;
  };
  const Step steps[] = {
      {"levels/data/GameLevel/LT_DragPlayer.json", true},
      {kTestLevel, false},
      {"levels/data/GameLevel/LT_DragPlayer.json", true},
      {"levels/data/GameLevel/LT_DragPlayer.json", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    const size_t before = input->Gestures().Count();
    const bool wasOn = drag->IsActiveAndEnabled();
    ASSERT_TRUE(ctrl->LoadLevelFile(s.level, [this] { ctrl->ChangeGameState(EGameState::Play); }));
    Frames(1);
    EXPECT_EQ(drag->IsEnabled(), s.dragOn);
    EXPECT_EQ(input->Gestures().Count(), before + s.dragOn - wasOn) << "one recogniser while on";
  }

  // The sheep at (-5, 0) is picked up by its body and put down further right.
  camera = eng::Camera::Main();
  Seconds(0.5);
  HoldAndDrag({-5, 0.5f}, {-2, 2.5f});
  Frames(2);
  EXPECT_NEAR(player->node()->Position().x, -2, 0.05);
  // Held against the sheep's strong gravity (12 g) without sagging.
  EXPECT_NEAR(player->node()->Position().y, 2, 0.02);
  Up();
  Seconds(1);
  EXPECT_NEAR(player->node()->Position().x, -2, 0.05);
  EXPECT_NEAR(player->node()->Position().y, 0, 0.05);
}

// The play screen's buttons take the press; a draggable object under them is not picked up.
TEST_F(DragTest, ALongPressOnAScreenButtonStartsNoWorldDrag) {
  LoadMainScene();
  // The first level, as the level selection opens it: the play screen with every button.
  auto play = [this] {
    ctrl->LoadGameLevel(ELevelType::Adventure, 1, [this] {
      if (IPlayScreen* screen = ComponentOn<IPlayScreen>(ctrl->playUI, "playUI", "PlayUI")) screen->Show();
    });
    Frames(1);
  };
  play();
  camera = eng::Camera::Main();
  const char* buttons[] = {"Normal/WalkLeft", "Normal/WalkRight", "Normal/Jump", "Pause", "Hint", "Replay"};
  for (const char* name : buttons) {
    SCOPED_TRACE(name);
    eng::Node* button = Find(std::string("/Main/Canvas/GameScreens/Play/Root/") + name);
    ASSERT_NE(button, nullptr);
    const eng::Vec2 screen = button->GetComponent<eng::RectTransform>()->ScreenCenter();
    const eng::Vec2 at = camera->ScreenToWorld(screen, 10).xy();
    eng::Node* n = engine->CreateRoot("Crate");
    n->SetPosition({at, 0});
    n->AddComponent<eng::BoxCollider2D>()->SetSize({4, 4});
    auto* drag = n->AddComponent<DragObjectXY>();
    int started = 0;
    drag->DragStarted.AddListener([&started](eng::Node*) { ++started; });
    Frames(1);
    HoldAndDragScreen(screen, screen + eng::Vec2{0, -200}, 6);
    EXPECT_EQ(started, 0);
    EXPECT_NEAR(n->Position().x, at.x, 1e-4);
    EXPECT_NEAR(n->Position().y, at.y, 1e-4);
    Up();
    // The same press beside the buttons does pick it up: the crate was in reach all along.
    HoldAndDragScreen(camera->WorldToScreen({at.x, at.y + 1.8f, 0}).xy(), screen + eng::Vec2{0, -200}, 6);
    EXPECT_EQ(started, 1);
    Up();
    n->Destroy();
    Frames(1);
    play();  // a press that reached pause or hint opened it
  }
}

// Pause (or any screen over the level) opened mid-drag lets go: the world does not move under a
// menu, and a press made while paused picks nothing up.
TEST_F(DragTest, AScreenOpenedMidDragLetsGoOfTheObject) {
  LoadMainScene();
  LoadTestLevel();
  camera = eng::Camera::Main();
  eng::Node* n = engine->CreateRoot("Crate");
  n->SetPosition({2, 2, 0});
  n->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
  n->AddComponent<eng::SpriteRenderer>()->sortingOrder = 5;
  auto* drag = n->AddComponent<DragObjectXY>();
  Frames(1);
  HoldAndDrag({2, 2}, {3, 3});
  ASSERT_TRUE(drag->IsDragging());
  ctrl->ChangeGameState(EGameState::Menu_Pause);
  MoveToScreen(ToScreen({5, 3}));
  EXPECT_FALSE(drag->IsDragging());
  EXPECT_NEAR(n->Position().x, 3, 0.02) << "left where it was when the menu opened";
  EXPECT_EQ(n->GetComponent<eng::SpriteRenderer>()->sortingOrder, 5);
  Up();
  HoldAndDrag({3, 3}, {0, 0});
  EXPECT_FALSE(drag->IsDragging());
  Up();
  ctrl->ChangeGameState(EGameState::Play);
  HoldAndDrag({3, 3}, {0, 0});
  EXPECT_TRUE(drag->IsDragging()) << "back in play, it can be picked up again";
  Up();
}

// The level replaced under a held sheep (replay pressed with another finger): the new level's
// sheep starts at its start, not in the old finger.
TEST_F(DragTest, AReplayedLevelLetsGoOfTheHeldSheep) {
  LoadMainScene();
  const char* level = "levels/data/GameLevel/LT_DragPlayer.json";
  ASSERT_TRUE(ctrl->LoadLevelFile(level, [this] { ctrl->ChangeGameState(EGameState::Play); }));
  camera = eng::Camera::Main();
  Seconds(0.5);
  HoldAndDrag({-5, 0.5f}, {-2, 2.5f});
  ASSERT_TRUE(player->DragPlayer()->IsDragging());
  ASSERT_TRUE(ctrl->LoadLevelFile(level, nullptr));
  Frames(1);
  MoveToScreen(ToScreen({0, 3}));
  Seconds(0.5);
  EXPECT_FALSE(player->DragPlayer()->IsDragging());
  EXPECT_NEAR(player->node()->Position().x, -5, 0.05);
  EXPECT_NEAR(player->node()->Position().y, 0, 0.05);
  Up();
}

}  // namespace
