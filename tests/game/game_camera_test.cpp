// Camera sizing from the screen ratio and the screen edges in the world.
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "game/GameCamera.hpp"
#include "support/spine_fixture.hpp"

namespace {

using spinetest::SpineTest;

// Checks camera size as a function of width over height, first on a bare camera node and through
// the static formula, then in the loaded main scene. There the edges are read straight from the
// camera, while the border nodes move only when a frame runs, the level asks for it and the state
// is Play.
struct SizeRow {
  float w, h;
  float rate;
  float size;
};

TEST(GameCameraSize, LandscapeScreens) {
  // Between the limits the size falls on a straight line: 1.6 gives 9 - 4 * (1.6 - 1.334) / (1.77
  // - 1.334) = 6.5596. Outside them it stays at 9 or 5.
  const SizeRow rows[] = {
      {1920, 1080, 1.7778f, 5},    {2340, 1080, 2.1667f, 5}, {1600, 1000, 1.6f, 6.5596f},
      {2160, 1440, 1.5f, 7.4771f}, {1024, 768, 1.3333f, 9},  {1334, 1000, 1.334f, 9},
      {1770, 1000, 1.77f, 5},
  };
  for (const SizeRow& r : rows) {
    SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
    eng::Engine engine;
    eng::Node* n = engine.CreateRoot("Cam");
    auto* cam = n->AddComponent<eng::Camera>();
    auto* gc = n->AddComponent<GameCamera>();
    gc->curCamera = cam;
    gc->SetCameraSize({r.w, r.h});
    EXPECT_NEAR(gc->rate, r.rate, 1e-4);
    EXPECT_NEAR(gc->cameraSize, r.size, 1e-4);
    EXPECT_FLOAT_EQ(cam->orthographicSize, gc->cameraSize);
  }
}

TEST(GameCameraSize, PortraitMirrorsTheLineSoItStaysContinuous) {
  struct Row {
    float rate, size;
  };
  // Here the size grows with the rate: 1.552 is halfway between 1.334 and 1.77, so it gives 7,
  // halfway between 5 and 9.
  for (Row r : {Row{1.2f, 5}, Row{1.334f, 5}, Row{1.552f, 7}, Row{1.77f, 9}, Row{2.1667f, 9}}) {
    SCOPED_TRACE(r.rate);
    EXPECT_NEAR(GameCamera::SizeForRate(GameOrientation::Portrait, r.rate, 5, 9, 1.334f, 1.77f), r.size,
                1e-3);
  }
}

class GameCameraEdges : public SpineTest {};

TEST_F(GameCameraEdges, EdgesFollowTheCameraAndBordersFollowOnlyWhenAsked) {
  LoadMainScene();
  GameCamera* gc = GameCamera::Instance();
  ASSERT_NE(gc, nullptr);
  eng::Node* camNode = gc->curCamera->node();
  const float halfW = gc->cameraSize * gc->width / gc->height;  // m
  const float left = gc->BorderLeftX(), right = gc->BorderRightX();
  EXPECT_NEAR(right - left, 2 * halfW, 1e-3);
  EXPECT_NEAR(gc->BorderTopY() - gc->BorderBottomY(), 2 * gc->cameraSize, 1e-3);
  EXPECT_GT(gc->BorderTopY(), gc->BorderBottomY());

  // No frame runs before the checks, so the edges have to be worked out from the camera's position
  // at the time of the call.
  camNode->SetPosition(camNode->Position() + eng::Vec3{4, 0, 0});
  EXPECT_NEAR(gc->BorderLeftX(), left + 4, 1e-4);
  EXPECT_NEAR(gc->BorderRightX(), right + 4, 1e-4);
  EXPECT_NEAR(gc->GetLeftCenterPos().x, left + 4, 1e-4);
  EXPECT_NEAR(gc->leftCenterPos.y, camNode->Position().y, 1e-4);

  // A level without border following keeps the borders placed at load.
  LoadTestLevel();
  const float loadedRight = ctrl->rightBorder->Position().x;
  camNode->SetPosition(camNode->Position() + eng::Vec3{3, 0, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(ctrl->rightBorder->Position().x, loadedRight);

  // The camera moved 3 while following was off, and one frame makes up the whole distance: the
  // border is placed from the current edge, not moved by the camera's last step.
  ctrl->curPlayLevel->updateBorderCollider = true;
  Frames(1);
  EXPECT_NEAR(ctrl->rightBorder->Position().x, loadedRight + 3, 1e-4);
  EXPECT_FLOAT_EQ(ctrl->rightBorder->Position().y, 0) << "each border keeps its own y";

  // The flag stays on, so the state alone holds the border back while the camera moves 2 further.
  ctrl->ChangeGameState(EGameState::Menu_Pause);
  camNode->SetPosition(camNode->Position() + eng::Vec3{2, 0, 0});
  Frames(1);
  EXPECT_NEAR(ctrl->rightBorder->Position().x, loadedRight + 3, 1e-4) << "no following outside Play";
}

}  // namespace
