#pragma once
// The game controller: game state, the level catalogue, saved progress, the life of the one
// loaded level, the end of a level (progress, result screen, side borders, interstitials).
// Lives in the main scene for the whole run and is reached as GameCtrl::Instance().
//
// The player, the screen panels and the ad mediator belong to layers above this one; the
// controller sees them through the interfaces of IPlayer.hpp, GameScreens.hpp and
// IAdMediator.hpp, holds the player and the panels by reference and finds the mediator in the
// scene. A missing one is a diagnostic line, never a crash.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Singleton.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "game/EGameState.hpp"
#include "game/ELevelType.hpp"
#include "game/GameLevelData.hpp"
#include "game/IPlayer.hpp"

class PlayLevel;

class GameCtrl : public Singleton<GameCtrl> {
 public:
  using OnGameLevelLoadFinish = std::function<void()>;
  static constexpr int NotShowAdCount = 3;
  // Borders at game over: outside the default view, m.
  static constexpr float kBorderParkX = 23.f;
  // A catalogue name reserved for an unfinished level; never loaded.
  static constexpr const char* kTemplateLevelName = "LTemplate";
  // The level catalogue: chapters in order, each with its levels' asset names in order.
  static constexpr const char* kCatalogueFile = "GameLevel/catalogue.json";

  // Scene references.
  eng::Handle<eng::Node> leftBorder, rightBorder;
  eng::Handle<eng::CameraDriver> followBrain;
  eng::Handle<eng::CameraConfiner> followConfiner;
  eng::Handle<eng::FollowCamera> followCam;
  eng::Handle<eng::PolygonCollider2D> defaultBoundingShpeCollider;
  eng::Handle<IPlayer> curPlayer;
  eng::Handle<eng::Node> mainUI, levelSelectUI, playUI, tipUI, puaseUI, resultUI, maskUI, settingUI,
      chapterUI;
  eng::Handle<eng::Node> uiBgObj;     // active only in Menu_Main
  eng::Handle<eng::Node> levelUIObj;  // active only in Menu_Chapter and Menu_Level

  // State.
  eng::Vec3 cameraDefaultPos;
  EGameState gameState = EGameState::None;
  std::map<ELevelType, int> maxPassIdDic;
  bool gameResult = false;
  int curLevelId = 0;
  std::optional<GameLevelData> curGameLevelData;
  ELevelType curLevelType = ELevelType::None;
  eng::Handle<PlayLevel> curPlayLevel;
  std::map<ELevelType, std::vector<GameLevelData>> levelDataDic;
  int tempLDID = 0;
  int curAdCd = 1;

  static void Bind(eng::TypeBuilder<GameCtrl>& b);

  EGameState GameState() const { return gameState; }

  void Start() override;

  void ChangeGameState(EGameState egs);
  // Null for a chapter without a list (logged).
  const std::vector<GameLevelData>* GetLevelList(ELevelType lt);
  const GameLevelData* GetGameLevelData(ELevelType lt, int id) const;
  int GetMaxOpenLevel(ELevelType lt) const;
  bool IsLevelOpen(ELevelType lt, int id) const;
  bool IsChapterOpen(ELevelType lt) const;
  void UpdateMaxPassLevel(ELevelType lt, int levelId);

  void LoadGameLevel(ELevelType lt, int id, OnGameLevelLoadFinish onFinished);
  // The load sequence after the catalogue check, for a template tree built elsewhere (levels
  // kept outside the catalogue, as the tests' levels are).
  void LoadLevelTree(std::unique_ptr<eng::Node> level, OnGameLevelLoadFinish onFinished);
  // Loads a level template from a file outside the data folder (the tests' own levels). Its
  // entry is chapter None, id 0, named after the file, and Replay loads the file again. False,
  // with the errors logged, when the file cannot be read or built; nothing is released then.
  bool LoadLevelFile(const std::string& filePath, OnGameLevelLoadFinish onFinished);
  void ReleaseCurGameLevel();
  void Replay();
  void GameOver(bool result, bool skip);
  // The end of a level as the level reports it (its result event, a trap, a fall): one per
  // loaded level. A later one, or a win by a dying sheep, is refused; one that arrives under the
  // pause or hint screen is held and delivered when play resumes. `beforeGameOver` (may be
  // empty) runs when the result is delivered, just before GameOver.
  void LevelResult(bool result, std::function<void()> beforeGameOver = {});
  // The loaded level has its result, delivered or held.
  bool HasLevelResult() const { return levelOver_ || held_.has_value(); }
  bool HasHeldResult() const { return held_.has_value(); }
  void ShowInterAd();
  void SetConfinerBoundingShape(eng::PolygonCollider2D* pc2d);
  void UpdateBorderCollider();
  void ResetBorderColliderPos();
  void ShowMainUI();

  // Internal steps of the start, public for tests.
  void InitGame();
  void InitGameCamera();
  void InitLevelDataBase();
  void InitPlayerData();
  GameLevelData GetGameLevelData(int id, ELevelType levelType, const std::string& assetName);

  // The preference keys whose value only grows (each chapter's furthest level, the first-start
  // counter, the consent flag): two copies of the game on one folder never lower them.
  static std::vector<std::string> GrowingPrefKeys();

  // The catalogue's asset names in order, per chapter, as kCatalogueFile lists them. The one
  // list of the campaign: the selection, the data checker and the tests all read it.
  static const std::vector<std::string>& CatalogueNames(ELevelType lt);
  // The chapters that have a catalogue, in order.
  static const std::vector<ELevelType>& CatalogueChapters();
  // What in kCatalogueFile could not be read (each also logged when it was read).
  static const std::vector<std::string>& CatalogueProblems();
  // The text key of a chapter's name ("Adventure_name").
  static std::string ChapterNameKey(ELevelType lt);
  // The entry for the level named `assetName`, number `id` in chapter `lt`.
  static GameLevelData CatalogueEntry(int id, ELevelType lt, const std::string& assetName);
  // "GameLevel/<asset>.json", the template a catalogue entry loads.
  static std::string TemplateFile(const std::string& assetName);
  // While the campaign is being built some entries have no template yet: the selection shows
  // them as coming soon and never tries to load them.
  static bool HasTemplate(const std::string& assetName);
  bool IsLevelBuilt(ELevelType lt, int id) const;
  // The music of a chapter's levels: the run chapter has its own dusk tune; the first chapter,
  // the menus and loose level files share the main one.
  static const char* ChapterMusic(ELevelType lt);
  // The music asked for last ("BGM" from the start on).
  std::string music;

 private:
  // Plays the chapter's music unless it is already the one playing: a replay or the next
  // level of the same chapter keeps the tune going.
  void PlayChapterMusic(ELevelType lt);
  std::string levelFile_;  // the file of a level loaded by LoadLevelFile, for Replay
  struct HeldResult {
    bool result;
    std::function<void()> beforeGameOver;
  };
  bool levelOver_ = false;          // GameOver ran for the loaded level
  std::optional<HeldResult> held_;  // a result waiting for play to resume
  void DeliverResult(HeldResult r);
  eng::Node* MainCameraNode() const;
};
