#include "game/GameRegistration.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/GameCamera.hpp"
#include "game/GameCtrl.hpp"
#include "game/LevelCtrl.hpp"
#include "game/PlayLevel.hpp"

void RegisterGameComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EGameState>("EGameState", {{"None", 0},
                                            {"Menu_Main", 1},
                                            {"Menu_Level", 2},
                                            {"Play", 3},
                                            {"Menu_Pause", 4},
                                            {"Menu_Result", 5},
                                            {"Menu_Tip", 6},
                                            {"Menu_Chapter", 7}});
  r.RegisterEnum<ELevelType>("ELevelType", {{"None", 0}, {"Vimble", 1}, {"Adventure", 2}});
  r.RegisterEnum<GameOrientation>("GameOrientation", {{"Portrait", 0}, {"Landscape", 1}});

  // State the controller writes itself is shown to checks, not read from data.
  r.Register<GameCtrl>("GameCtrl")
      .Field("leftBorder", &GameCtrl::leftBorder)
      .Field("rightBorder", &GameCtrl::rightBorder)
      .Field("followBrain", &GameCtrl::followBrain)
      .Field("followConfiner", &GameCtrl::followConfiner)
      .Field("followCam", &GameCtrl::followCam)
      .Field("defaultBoundingShpeCollider", &GameCtrl::defaultBoundingShpeCollider)
      .Field("curPlayer", &GameCtrl::curPlayer)
      .Field("mainUI", &GameCtrl::mainUI)
      .Field("levelSelectUI", &GameCtrl::levelSelectUI)
      .Field("playUI", &GameCtrl::playUI)
      .Field("tipUI", &GameCtrl::tipUI)
      .Field("puaseUI", &GameCtrl::puaseUI)
      .Field("resultUI", &GameCtrl::resultUI)
      .Field("maskUI", &GameCtrl::maskUI)
      .Field("settingUI", &GameCtrl::settingUI)
      .Field("chapterUI", &GameCtrl::chapterUI)
      .Field("uiBgObj", &GameCtrl::uiBgObj)
      .Field("levelUIObj", &GameCtrl::levelUIObj)
      .Property("gameState", [](const GameCtrl& c) { return c.gameState; })
      .Property("cameraDefaultPos", [](const GameCtrl& c) { return c.cameraDefaultPos; })
      .Property("gameResult", [](const GameCtrl& c) { return c.gameResult; })
      .Property("curLevelId", [](const GameCtrl& c) { return c.curLevelId; })
      .Property("curLevelType", [](const GameCtrl& c) { return c.curLevelType; })
      .Property("curAdCd", [](const GameCtrl& c) { return c.curAdCd; })
      .Op("ShowMainUI", &GameCtrl::ShowMainUI)
      .Op("Replay", &GameCtrl::Replay)
      .Op("ReleaseCurGameLevel", &GameCtrl::ReleaseCurGameLevel)
      .Op("ShowInterAd", &GameCtrl::ShowInterAd)
      .Op("UpdateBorderCollider", &GameCtrl::UpdateBorderCollider)
      .Op("ResetBorderColliderPos", &GameCtrl::ResetBorderColliderPos);

  r.Register<GameCamera>("GameCamera")
      .Field("gameOrientation", &GameCamera::gameOrientation)
      .Field("curCamera", &GameCamera::curCamera)
      .Field("sizeMin", &GameCamera::sizeMin)
      .Field("sizeMax", &GameCamera::sizeMax)
      .Field("rateMin", &GameCamera::rateMin)
      .Field("rateMax", &GameCamera::rateMax)
      .Property("width", [](const GameCamera& c) { return c.width; })
      .Property("height", [](const GameCamera& c) { return c.height; })
      .Property("rate", [](const GameCamera& c) { return c.rate; })
      .Property("cameraSize", [](const GameCamera& c) { return c.cameraSize; })
      .Op("SetLeftRightPos", &GameCamera::SetLeftRightPos);

  r.Register<PlayLevel>("PlayLevel")
      .Field("playerPosTsf", &PlayLevel::playerPosTsf)
      .Field("descTextM", &PlayLevel::descTextM)
      .Field("doubleJump", &PlayLevel::doubleJump)
      .Field("multiJump", &PlayLevel::multiJump)
      .Field("dragPlayer", &PlayLevel::dragPlayer)
      .Field("uiCtrlBtn", &PlayLevel::uiCtrlBtn)
      .Field("boundingShap", &PlayLevel::boundingShap)
      .Field("useFollowCam", &PlayLevel::useFollowCam)
      .Field("autoMove", &PlayLevel::autoMove)
      .Field("updateBorderCollider", &PlayLevel::updateBorderCollider)
      .Op("StopMove", &PlayLevel::StopMove);

  r.Register<LevelCtrl>("LevelCtrl");
}
