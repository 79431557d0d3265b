/*
 * Runs the campaign: reads the level catalogue and saved progress, loads levels and settles how
 * each one ends. LoadGameLevel and LoadLevelFile choose the level entry and build a node tree,
 * then both hand it to LoadLevelTree, which releases the previous level before it places the new
 * one. A level reports its end to LevelResult, which passes it to GameOver during play or holds it
 * until ChangeGameState enters Play. The level-over flag and the held result together make a level
 * end once, and ReleaseCurGameLevel clears both for the next level.
 */
#include "game/GameCtrl.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "core/UConst.hpp"
#include "core/Util.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/GameCamera.hpp"
#include "game/GameScreens.hpp"
#include "game/IAdMediator.hpp"
#include "game/PlayLevel.hpp"
#include "game/SceneLookup.hpp"
#include "game/SoundHook.hpp"

using eng::Log;

namespace {
// The panel a reference names, as the flow drives it; null and a diagnostic without one.
template <typename Screen>
Screen* ScreenOn(const eng::Handle<eng::Node>& panel, const char* who) {
  return ComponentOn<Screen>(panel, who, Screen::kPanel);
}
}  // namespace

namespace {

// A chapter is added to `chapters` and `names` together, so each listed chapter has a list of
// names, possibly an empty one.
struct Catalogue {
  std::vector<ELevelType> chapters;
  std::map<ELevelType, std::vector<std::string>> names;
  std::vector<std::string> problems;
};

// An asset name becomes a file name and text keys: letters, digits and '_' only.
bool IsLevelName(const std::string& s) {
  // "LA_1" passes; an empty name or one with a slash, dot or space does not, so a catalogue name
  // cannot lead out of the GameLevel folder. The characters are taken as unsigned char because
  // std::isalnum is undefined for negative values.
  return !s.empty() && s.size() <= 64 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// {"chapters": [{"type": "Adventure", "levels": ["LA_1", ...]}, ...]}: the chapters in order,
// each with its levels in order. What does not fit is left out, with a problem line.
Catalogue ParseCatalogue(const nlohmann::json* doc, const std::string& readError) {
  Catalogue cat;
  auto problem = [&cat](const std::string& what) {
    cat.problems.push_back(std::string(GameCtrl::kCatalogueFile) + ": " + what);
  };
  if (!doc) {
    problem(readError.empty() ? "missing" : readError);
    return cat;
  }
  // The object and key checks come first because operator[] on a const json value must not be
  // given a missing key.
  const nlohmann::json* chapters = doc->is_object() && doc->contains("chapters") ? &(*doc)["chapters"] : nullptr;
  if (!chapters || !chapters->is_array()) {
    problem("needs a list \"chapters\"");
    return cat;
  }
  // Shared by all chapters: a level name may appear once in the whole catalogue, since it alone
  // decides the template file and the text keys.
  std::set<std::string> seen;
  for (size_t c = 0; c < chapters->size(); ++c) {
    const nlohmann::json& ch = (*chapters)[c];
    const std::string at = "chapter " + std::to_string(c + 1);
    ELevelType lt = ELevelType::None;
    // The order of these tests matters: get_ref throws on a value that is not a string. None is
    // refused even if spelled out, because it stands for the menus and for loose level files.
    if (!ch.is_object() || !ch.contains("type") || !ch["type"].is_string() ||
        !kELevelTypeNames.ValueOf(ch["type"].get_ref<const std::string&>(), lt) || lt == ELevelType::None) {
      problem(at + ": \"type\" must name a chapter (Adventure or Vimble)");
      continue;
    }
    // The first listing wins. A chapter refused below for want of a levels list has left no entry
    // here, so a later one of the same type is still accepted.
    if (cat.names.count(lt)) {
      problem(at + ": " + ELevelTypeName(lt) + " is listed twice");
      continue;
    }
    if (!ch.contains("levels") || !ch["levels"].is_array()) {
      problem(at + " (" + ELevelTypeName(lt) + "): needs a list \"levels\"");
      continue;
    }
    // This creates the chapter's entry even if every level in it is then refused, which leaves a
    // chapter with an empty list.
    std::vector<std::string>& names = cat.names[lt];
    cat.chapters.push_back(lt);
    for (const nlohmann::json& level : ch["levels"]) {
      if (!level.is_string() || !IsLevelName(level.get_ref<const std::string&>())) {
        problem(ELevelTypeName(lt) + ": " + eng::BriefJson(level) + " is no level name (letters, digits, '_')");
        continue;
      }
      if (!seen.insert(level.get<std::string>()).second) {
        problem(ELevelTypeName(lt) + ": " + level.get<std::string>() + " is listed twice");
        continue;
      }
      // Refused names leave no gap: of "LA_1", a bad name and "LA_3", the last becomes the second
      // level.
      names.push_back(level.get<std::string>());
    }
  }
  return cat;
}

// Read again when the data folder changes or its cache is dropped; a missing or broken file is
// read (and reported) once per folder.
const Catalogue& CurrentCatalogue() {
  // The accessors below return references into this one object, and a later read replaces its
  // contents. Callers should not keep such a reference across a change of the data folder.
  static Catalogue cat;
  static std::shared_ptr<const nlohmann::json> doc;
  static std::filesystem::path dir;
  static bool read = false;
  // Compares document pointers, not contents. Holding `doc` keeps its address from being reused,
  // so an equal pointer means the same parsed document. With a null `doc` the folder alone
  // decides, which is why a broken file is not read again on each call.
  const bool same = read && dir == eng::Resources::DataDir() &&
                    (!doc || doc == eng::Resources::CachedJson(GameCtrl::kCatalogueFile));
  if (same) return cat;
  std::string error;
  doc = eng::Resources::ReadJson(GameCtrl::kCatalogueFile, &error);
  dir = eng::Resources::DataDir();
  read = true;
  cat = ParseCatalogue(doc.get(), error);
  for (const std::string& p : cat.problems) Log::Error(p);
  return cat;
}

}  // namespace

const std::vector<std::string>& GameCtrl::CatalogueNames(ELevelType lt) {
  // Static, so the reference returned for an unlisted chapter stays valid.
  static const std::vector<std::string> none;
  const Catalogue& cat = CurrentCatalogue();
  auto it = cat.names.find(lt);
  return it == cat.names.end() ? none : it->second;
}

const std::vector<ELevelType>& GameCtrl::CatalogueChapters() { return CurrentCatalogue().chapters; }

const std::vector<std::string>& GameCtrl::CatalogueProblems() { return CurrentCatalogue().problems; }

std::string GameCtrl::ChapterNameKey(ELevelType lt) {
  return ELevelTypeName(lt) + "_name";
}

GameLevelData GameCtrl::CatalogueEntry(int id, ELevelType lt, const std::string& assetName) {
  // "LA_1" gives the text keys "LA_1_T" and "LA_1_D" and keeps "LA_1" as the asset name.
  return GameLevelData{id, lt, assetName + "_T", assetName + "_D", assetName};
}

std::string GameCtrl::TemplateFile(const std::string& assetName) {
  return "GameLevel/" + assetName + ".json";
}

bool GameCtrl::HasTemplate(const std::string& assetName) {
  // The reserved name counts as having no template even when a file of that name exists.
  return assetName != kTemplateLevelName && eng::Resources::Exists(TemplateFile(assetName));
}

bool GameCtrl::IsLevelBuilt(ELevelType lt, int id) const {
  const GameLevelData* d = GetGameLevelData(lt, id);
  return d && HasTemplate(d->levelAssetName);
}

std::vector<std::string> GameCtrl::GrowingPrefKeys() {
  std::vector<std::string> keys;
  // One key per catalogue chapter, so a chapter added to the catalogue is covered without a change
  // here.
  for (ELevelType lt : CatalogueChapters()) keys.push_back(UConst::MaxPassLevelKey(static_cast<int>(lt)));
  keys.push_back(Util::Key_IsFirstEnterGame);
  keys.push_back(UConst::Key_Show_Privacy);
  return keys;
}

void GameCtrl::Start() {
  // Comes before InitGame so the rule is in place before any progress is stored;
  // UpdateMaxPassLevel relies on it when it reads a value back.
  eng::Prefs::SetGrowingKeys(GrowingPrefKeys());
  InitGame();
}

void GameCtrl::InitGame() {
  InitLevelDataBase();
  InitPlayerData();
  PlayChapterMusic(ELevelType::None);
  // The default position has to be recorded before InitGameCamera, which moves the camera to it.
  // In the other order the camera would be sent to a position not yet taken from the scene.
  if (eng::Node* cam = MainCameraNode()) cameraDefaultPos = cam->Position();
  InitGameCamera();
  ShowMainUI();
}

void GameCtrl::InitGameCamera() {
  if (followCam) followCam->SetEnabled(false);
  if (followBrain) followBrain->SetEnabled(false);
  if (followCam) {
    // The size was computed when GameCamera woke, so the follow camera shows the same height as
    // the main one.
    if (GameCamera* gc = GameCamera::Instance()) followCam->SetLensOrthoSize(gc->cameraSize);
  } else {
    Log::Error("GameCtrl: followCam is not set");
  }
  if (eng::Node* cam = MainCameraNode()) cam->SetPosition(cameraDefaultPos);
}

void GameCtrl::InitLevelDataBase() {
  levelDataDic.clear();
  for (ELevelType lt : CatalogueChapters()) {
    std::vector<GameLevelData> list;
    tempLDID = 1;
    // Ids count from 1 in catalogue order, leaving 0 for loose level files. The id is passed by
    // value before the call raises tempLDID, so the first name gets 1 and the second 2. Saved
    // progress is stored as such an id, so reordering the catalogue changes which level it refers
    // to.
    for (const std::string& name : CatalogueNames(lt)) list.push_back(GetGameLevelData(tempLDID, lt, name));
    levelDataDic[lt] = std::move(list);
  }
}

GameLevelData GameCtrl::GetGameLevelData(int id, ELevelType levelType, const std::string& assetName) {
  ++tempLDID;
  return CatalogueEntry(id, levelType, assetName);
}

void GameCtrl::InitPlayerData() {
  maxPassIdDic.clear();
  for (ELevelType lt : CatalogueChapters())
    maxPassIdDic[lt] = eng::Prefs::GetInt(UConst::MaxPassLevelKey(static_cast<int>(lt)), 0);
}

void GameCtrl::ChangeGameState(EGameState egs) {
  // Asking for the current state again stops here: panels, music and a held result are left alone.
  if (egs == gameState) {
    Log::InfoS("当前游戏状态和目标状态相同，不用修改 curGameState: ", EGameStateName(egs));
    return;
  }
  Log::InfoS("game state [", EGameStateName(gameState), "] to [", EGameStateName(egs), "]");
  gameState = egs;
  if (uiBgObj) uiBgObj->SetActive(egs == EGameState::Menu_Main);
  if (levelUIObj) levelUIObj->SetActive(egs == EGameState::Menu_Chapter || egs == EGameState::Menu_Level);
  // Only the main menu switches the music here; the other states keep the tune that is playing.
  if (egs == EGameState::Menu_Main) PlayChapterMusic(ELevelType::None);
  // Play resumed over a result that came while the pause or hint screen was up.
  if (egs == EGameState::Play && held_) {
    // Moved out and cleared before delivery, so a state change made while the result is delivered
    // cannot find it and deliver it twice.
    HeldResult r = std::move(*held_);
    held_.reset();
    DeliverResult(std::move(r));
  }
}

const std::vector<GameLevelData>* GameCtrl::GetLevelList(ELevelType lt) {
  auto it = levelDataDic.find(lt);
  if (it == levelDataDic.end()) {
    Log::InfoS("关卡列表是空的：", ELevelTypeName(lt));
    return nullptr;
  }
  return &it->second;
}

const GameLevelData* GameCtrl::GetGameLevelData(ELevelType lt, int id) const {
  // The returned pointer leads into levelDataDic and is valid until InitLevelDataBase rebuilds the
  // lists. Null means an unknown chapter or id.
  auto it = levelDataDic.find(lt);
  if (it == levelDataDic.end()) return nullptr;
  for (const GameLevelData& d : it->second)
    if (d.id == id) return &d;
  return nullptr;
}

int GameCtrl::GetMaxOpenLevel(ELevelType lt) const {
  auto it = maxPassIdDic.find(lt);
  return it == maxPassIdDic.end() ? 0 : it->second;
}

bool GameCtrl::IsLevelOpen(ELevelType lt, int id) const {
  // With level 3 as the furthest passed, levels 1 to 4 are open. This does not check that the
  // level exists or has a template.
  return GetMaxOpenLevel(lt) + 1 >= id;
}

bool GameCtrl::IsChapterOpen(ELevelType lt) const {
  if (lt == ELevelType::Adventure) return true;
  if (lt != ELevelType::Vimble) return false;
  auto it = levelDataDic.find(ELevelType::Adventure);
  // Counts all catalogue entries of Adventure, including those without a template. With 10 entries
  // Vimble opens once level 10 is passed; with an empty list the count is 0 and it is open at
  // once.
  const int count = it == levelDataDic.end() ? 0 : static_cast<int>(it->second.size());
  const int furthest = GetMaxOpenLevel(ELevelType::Adventure);
  Log::InfoS("list count ", count, "  maxPassId", furthest);
  return furthest >= count;
}

void GameCtrl::UpdateMaxPassLevel(ELevelType lt, int levelId) {
  // The record only rises: with 5 stored, a win on level 3 writes nothing and a win on level 6
  // stores 6. A loose level file has id 0, which is not above the 0 returned for chapter None, so
  // its win stores nothing.
  if (GetMaxOpenLevel(lt) < levelId) {
    eng::Prefs::SetInt(UConst::MaxPassLevelKey(static_cast<int>(lt)), levelId);
    eng::Prefs::Flush();  // progress goes to disk now, not with the next batch of settings
    // Another copy of the game on the same folder may have got further: the store kept that.
    maxPassIdDic[lt] = std::max(levelId, eng::Prefs::GetInt(UConst::MaxPassLevelKey(static_cast<int>(lt)), 0));
    Log::InfoS("更新最大通关关卡", levelId, "  type : ", ELevelTypeName(lt));
  } else {
    Log::InfoS("无需更新最大通关关卡呀", levelId, "  type : ", ELevelTypeName(lt));
  }
}

void GameCtrl::LoadGameLevel(ELevelType lt, int id, OnGameLevelLoadFinish onFinished) {
  curLevelId = id;
  // Marks the level as a catalogue one, so Replay comes back through this method and not through
  // LoadLevelFile.
  levelFile_.clear();
  const GameLevelData* entry = GetGameLevelData(lt, id);
  // A copy, so the current entry does not depend on the lists it came from.
  curGameLevelData = entry ? std::optional<GameLevelData>(*entry) : std::nullopt;
  curLevelType = lt;
  if (!entry || entry->levelAssetName == kTemplateLevelName) {
    Log::Error("游戏数据为空，或者游戏正在开发中");
    return;
  }
  if (!HasTemplate(entry->levelAssetName)) {
    // Coming soon: the current level, if any, stays as it is.
    Log::ErrorS("GameCtrl: level ", entry->levelAssetName, " is not built yet");
    return;
  }
  std::vector<std::string> errors;
  // A failed build is still passed on as null: LoadLevelTree then releases the old level and logs
  // the failure. LoadLevelFile differs, as it keeps the old level in that case.
  std::unique_ptr<eng::Node> level = eng::Templates::Build("GameLevel/" + entry->levelAssetName, &errors);
  for (const std::string& e : errors) Log::Error(e);
  LoadLevelTree(std::move(level), std::move(onFinished));
}

bool GameCtrl::LoadLevelFile(const std::string& filePath, OnGameLevelLoadFinish onFinished) {
  std::string why = "missing";
  std::shared_ptr<const nlohmann::json> j;
  // A level inside the data folder is data like any other, read and parsed once, as a Play press
  // reads its level; one from elsewhere (a player's or a test's own file) is read every time.
  const auto rel = eng::Resources::InsideDataDir(filePath);
  if (rel) j = eng::Resources::CachedJson(*rel);
  // A file that exists but gave no cached document is read again here so that `why` holds the
  // reason for the log line below.
  if (!j && rel && eng::Resources::Exists(*rel)) {
    j = eng::Resources::ReadJson(*rel, &why);
  } else if (!j) {
    std::ifstream in(filePath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<nlohmann::json> parsed;
    // Parsing is skipped for a file that did not open, so `why` keeps its first value, "missing".
    if (in.is_open()) parsed = eng::Resources::ParseJson(bytes.str(), &why);
    if (parsed) j = std::make_shared<const nlohmann::json>(std::move(*parsed));
  }
  if (!j) {
    Log::ErrorS("GameCtrl: ", filePath, ": ", why);
    return false;
  }
  std::vector<std::string> errors;
  std::unique_ptr<eng::Node> level = eng::Templates::BuildFromJson(*j, filePath, &errors);
  for (const std::string& e : errors) Log::Error(e);
  // Up to here no member has changed, so a failed load leaves the current level and its entry as
  // they were.
  if (!level) return false;
  // A path ending in "Test_1.json" gives the name "Test_1".
  const std::string name = std::filesystem::path(filePath).stem().string();
  curLevelId = 0;
  curLevelType = ELevelType::None;
  curGameLevelData = CatalogueEntry(0, ELevelType::None, name);
  // On a replay filePath refers to levelFile_ itself. Clearing or changing levelFile_ earlier in
  // this method would also change the path being loaded.
  levelFile_ = filePath;
  LoadLevelTree(std::move(level), std::move(onFinished));
  return true;
}

void GameCtrl::LoadLevelTree(std::unique_ptr<eng::Node> level, OnGameLevelLoadFinish onFinished) {
  // The caller must have set curGameLevelData, as both load methods do. A failure in this method
  // returns without running onFinished.
  if (!curGameLevelData) {
    Log::Error("GameCtrl: no level entry to load");
    return;
  }
  if (ITipScreen* tip = ScreenOn<ITipScreen>(tipUI, "tipUI")) tip->ClearGetTip();
  // The old level goes before the new tree joins the scene, and this also clears the old result,
  // so the new level can report its own.
  ReleaseCurGameLevel();
  if (IAdMediator* ads = AdMediatorFor("LoadInterAd")) ads->LoadInterAd();
  if (IAdMediator* ads = AdMediatorFor("LoadRewardVideo")) ads->LoadRewardVideo();

  if (!level) {
    Log::ErrorS("GameCtrl: template GameLevel/", curGameLevelData->levelAssetName, " could not be built");
    return;
  }
  // Placed before it joins the scene, so its components wake where the level stands.
  level->SetLocalPosition({});
  level->SetLocalScale({1, 1, 1});
  level->SetActive(true);
  // The scene owns the tree from here on; `root` is only a borrowed pointer.
  eng::Node* root = node()->AddChild(std::move(level));
  // The window keeps showing the last frame while the level's new pictures are made.
  if (eng::RenderSystem* render = eng::RenderSystem::Current()) render->ExpectNewPictures();
  curPlayLevel = root->GetComponent<PlayLevel>();
  if (!curPlayLevel) {
    Log::ErrorS("GameCtrl: level ", root->Name(), " has no PlayLevel");
    return;
  }
  // Init gets the entry before anything is asked of the level, such as the player's start position
  // below.
  curPlayLevel->Init(*curGameLevelData);
  // The local position set earlier is relative to the controller's node; this one places the root
  // at the world origin, before the player's start position is read.
  root->SetPosition({});

  if (IPlayer* player = curPlayer.Get()) {
    player->SetDying(false);
    // The sheep starts at rest: whatever steered it last (a walk released while it was away, the
    // old level's door pulling it into the doorway until that level is gone) stays behind.
    player->Move(0);
    if (auto* rb = player->node()->GetComponent<eng::Rigidbody2D>()) rb->SetVelocity({});
    player->node()->SetPosition(curPlayLevel->GetPlayerPos());
    // Undoes the deactivation done in ReleaseCurGameLevel. It comes last, so the player becomes
    // active already at rest and at its start position.
    player->node()->SetActive(true);
  } else {
    Log::Error("GameCtrl: curPlayer is not set");
  }
  if (IPlayScreen* play = ScreenOn<IPlayScreen>(playUI, "playUI")) play->CtrlBtn(curPlayLevel->uiCtrlBtn);
  PlayChapterMusic(curLevelType);
  if (eng::Node* cam = MainCameraNode()) cam->SetPosition(cameraDefaultPos);
  // Runs with the level, player and camera in place, but before the side borders are switched back
  // on. Replay passes an empty callback.
  if (onFinished) onFinished();
  if (leftBorder) leftBorder->SetActive(true);
  if (rightBorder) rightBorder->SetActive(true);
}

const char* GameCtrl::ChapterMusic(ELevelType lt) {
  return lt == ELevelType::Vimble ? "BGM_Dusk" : "BGM";
}

void GameCtrl::PlayChapterMusic(ELevelType lt) {
  const std::string name = ChapterMusic(lt);
  // Compares tunes, not chapters: the menus and Adventure share "BGM", so going from one to the
  // other does not restart it.
  if (name == music) return;
  music = name;
  PlayMusic(name, true, 1.f);
}

void GameCtrl::ReleaseCurGameLevel() {
  // A win held under the pause screen still counts when the player leaves for the menu.
  if (held_ && held_->result && curGameLevelData) {
    Log::Info("GameCtrl: the held win is kept");
    UpdateMaxPassLevel(curGameLevelData->levelType, curLevelId);
  }
  // Together with the flag below this lets LevelResult accept a result again.
  held_.reset();
  levelOver_ = false;
  // The player outlives the level. It is taken out of the level's tree before that tree is
  // destroyed further down, since a child would go with its parent.
  if (IPlayer* player = curPlayer.Get()) {
    eng::Node* n = player->node();
    n->SetActive(false);
    // A level's set-parent event may have put the player inside the level.
    if (eng::Engine* engine = eng::Engine::Instance(); engine && n->Parent() != engine->SceneRoot())
      n->SetParent(nullptr, true);
    n->SetPosition({});
  }
  if (followBrain) followBrain->SetEnabled(false);
  if (followCam) followCam->SetEnabled(false);
  if (eng::Node* cam = MainCameraNode()) cam->SetPosition(cameraDefaultPos);
  // With no level loaded only this part is skipped; the player, the camera and the result state
  // are still reset.
  if (PlayLevel* level = curPlayLevel.Get()) {
    level->ReleasePlayLevel();
    // Out of the physics world at once: the destroy comes at the end of the frame, and the
    // next level's first physics step would meet the old wolves on its new bridge.
    level->node()->SetActive(false);
    level->node()->Destroy();
    // The node lives on until the end of the frame, so the handle is emptied here to stop further
    // use of the old level.
    curPlayLevel.Reset();
  }
}

void GameCtrl::Replay() {
  CancelInvoke();
  if (!curGameLevelData) {
    Log::Error("GameCtrl: Replay without a level");
    return;
  }
  // A non-empty path means the level came from LoadLevelFile. Such a level has id 0 in chapter
  // None and could not be found through the catalogue.
  if (!levelFile_.empty())
    LoadLevelFile(levelFile_, nullptr);
  else
    LoadGameLevel(curGameLevelData->levelType, curLevelId, nullptr);
  if (IPlayScreen* play = ScreenOn<IPlayScreen>(playUI, "playUI")) play->Show();
}

void GameCtrl::GameOver(bool result, bool skip) {
  // Set first, so a trap or fall reported while the steps below run is refused by LevelResult.
  levelOver_ = true;
  gameResult = result;
  Log::InfoS("game over ", result ? "True" : "False");
  if (result) {
    // Progress is stored before the result screen is shown, so the screen can already see the next
    // level as open.
    if (curGameLevelData)
      UpdateMaxPassLevel(curGameLevelData->levelType, curLevelId);
    else
      Log::Error("GameCtrl: a win without a level entry stores nothing");
  }
  Log::Info("resultUI.Show----------");
  if (IResultScreen* screen = ScreenOn<IResultScreen>(resultUI, "resultUI")) screen->Show(result);
  // The borders are parked as well as switched off; LoadLevelTree switches them on again but does
  // not move them.
  ResetBorderColliderPos();
  if (leftBorder) leftBorder->SetActive(false);
  if (rightBorder) rightBorder->SetActive(false);
  if (!skip) {
    Log::Info("ShowInterAd----------");
    ShowInterAd();
  }
  Log::Info("GameOver end----------");
}

void GameCtrl::LevelResult(bool result, std::function<void()> beforeGameOver) {
  const char* what = result ? "win" : "loss";
  // True for a held result too, so a loss cannot replace a win that is waiting under the pause
  // screen, nor the other way round.
  if (HasLevelResult()) {
    Log::InfoS("GameCtrl: the level already has its result; a ", what, " changes nothing");
    return;
  }
  // Only wins are refused here; a loss by a dying sheep goes through. Without a player the test is
  // skipped.
  if (result && curPlayer && curPlayer->IsDying()) {
    Log::Info("GameCtrl: a dying sheep does not win");
    return;
  }
  switch (gameState) {
    case EGameState::Play:
      DeliverResult({result, std::move(beforeGameOver)});
      return;
    case EGameState::Menu_Pause:
    case EGameState::Menu_Tip:
      // The door fires once: a result dropped here would leave the level with no way out.
      Log::InfoS("GameCtrl: a ", what, " waits until play resumes");
      // Stored with its callback, which runs on delivery and not now. If the level is released
      // first, the callback is dropped unrun.
      held_ = HeldResult{result, std::move(beforeGameOver)};
      return;
    default:
      Log::InfoS("GameCtrl: a ", what, " outside play is ignored");
      return;
  }
}

void GameCtrl::DeliverResult(HeldResult r) {
  // The callback runs while the level is still loaded and before the result screen appears.
  if (r.beforeGameOver) r.beforeGameOver();
  GameOver(r.result, false);
}

void GameCtrl::ShowInterAd() {
  // curAdCd starts at 1, so the first call only lowers it to 0 and the second asks for an ad and
  // sets it to 3. The next three calls count down again, so ads are asked for on calls 2, 6, 10
  // and so on. The count restarts even when no mediator is found.
  if (curAdCd <= 0) {
    if (IAdMediator* ads = AdMediatorFor("ShowInterAd")) ads->ShowInterAd();
    curAdCd = NotShowAdCount;
  } else {
    --curAdCd;
  }
}

void GameCtrl::SetConfinerBoundingShape(eng::PolygonCollider2D* pc2d) {
  // Null asks for the default polygon, for a level that has none of its own.
  eng::PolygonCollider2D* shape = pc2d ? pc2d : defaultBoundingShpeCollider.Get();
  if (!followConfiner) {
    Log::Error("GameCtrl: followConfiner is not set");
    return;
  }
  if (!shape) {
    Log::Error("GameCtrl: no confining polygon (defaultBoundingShpeCollider is not set)");
    return;
  }
  followConfiner->SetBoundingShape(shape->WorldPoints());
}

void GameCtrl::UpdateBorderCollider() {
  GameCamera* gc = GameCamera::Instance();
  if (!gc) return;
  if (leftBorder) {
    eng::Vec3 p = leftBorder->Position();
    // Only x follows the screen edge; y and z stay as they are. The edge is taken from the
    // camera's present position, so a camera that moves needs this called again.
    leftBorder->SetPosition({gc->BorderLeftX(), p.y, p.z});
  }
  if (rightBorder) {
    eng::Vec3 p = rightBorder->Position();
    rightBorder->SetPosition({gc->BorderRightX(), p.y, p.z});
  }
}

void GameCtrl::ResetBorderColliderPos() {
  // Sets y and z to 0 as well, unlike UpdateBorderCollider.
  if (leftBorder) leftBorder->SetPosition({-kBorderParkX, 0, 0});
  if (rightBorder) rightBorder->SetPosition({kBorderParkX, 0, 0});
  Log::Info("ResetBorderColliderPos----------");
}

void GameCtrl::ShowMainUI() {
  if (IMainScreen* menu = ScreenOn<IMainScreen>(mainUI, "mainUI")) menu->Show();
}

eng::Node* GameCtrl::MainCameraNode() const {
  GameCamera* gc = GameCamera::Instance();
  if (gc && gc->curCamera) return gc->curCamera->node();
  // Logged here once for all callers, which simply skip their camera step on null.
  Log::Error("GameCtrl: GameCamera.curCamera is not set");
  return nullptr;
}

void GameCtrl::Bind(eng::TypeBuilder<GameCtrl>& b) {
  // Fields are the references the scene fills in, properties expose running state, and ops are
  // calls without arguments. The strings are written separately from the members, so renaming a
  // member does not rename its key.
  b.Field("leftBorder", &GameCtrl::leftBorder)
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
      .Property("gameState", &GameCtrl::gameState)
      .Property("cameraDefaultPos", &GameCtrl::cameraDefaultPos)
      .Property("gameResult", &GameCtrl::gameResult)
      .Property("music", &GameCtrl::music)
      .Property("curLevelId", &GameCtrl::curLevelId)
      .Property("curLevelType", &GameCtrl::curLevelType)
      .Property("curAdCd", &GameCtrl::curAdCd)
      .Op("ShowMainUI", &GameCtrl::ShowMainUI)
      .Op("Replay", &GameCtrl::Replay)
      .Op("ReleaseCurGameLevel", &GameCtrl::ReleaseCurGameLevel)
      .Op("ShowInterAd", &GameCtrl::ShowInterAd)
      .Op("UpdateBorderCollider", &GameCtrl::UpdateBorderCollider)
      .Op("ResetBorderColliderPos", &GameCtrl::ResetBorderColliderPos);
}
