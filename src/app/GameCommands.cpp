// Harness commands for the game flow: loading levels as the level selection does, and checks of
// the game state and of the player's movement.
#include "app/GameCommands.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/SoundManager.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/GameCtrl.hpp"
#include "game/SceneLookup.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/PlayUI.hpp"

namespace app {

namespace {

using Args = std::vector<std::string>;

// Gives the commands a controller whose Start has had a frame to run. GameCtrl is looked up only
// once the harness has booted; without one, null comes back with `error` filled, so callers simply
// return false. Calling this can move the game on by one frame, even for a command that merely
// checks, such as ExpectState.
GameCtrl* Controller(Harness& h, std::string& error) {
  GameCtrl* gc = h.Booted() ? GameCtrl::Instance() : nullptr;
  if (!gc) {
    error = "expected a booted main scene with a GameCtrl, got none (use boot first)";
    return nullptr;
  }
  // The scene switch at boot wakes the objects; their Starts run in the next frame.
  if (!gc->HasStarted()) h.RunFrames(1);
  return gc;
}

// Reads an enum value by its registered name first, then as an integer. A number passes only if
// the registered enum has a name for it; for an enum that isn't registered there is nothing to
// check against, so any integer passes. `out` is meaningful only when this returns true.
bool ParseEnum(const std::type_info& type, const std::string& text, int& out) {
  const eng::EnumInfo* info = eng::TypeRegistry::Get().FindEnum(type);
  if (info && info->ValueOf(text, out)) return true;
  return ParseInt(text, out) && (!info || info->NameOf(out));
}

// The level selection's callback: shows the play screen, which enters Play, and puts the menus
// away as the road through them would have (a script may load from the main menu directly).
GameCtrl::OnGameLevelLoadFinish ShowPlayScreen(GameCtrl* gc, bool& loaded) {
  // `loaded` is a reference to a local of the calling command, so the callback has to run before
  // that command returns. Load and LoadTemplate read the flag right after their call into the
  // controller, and a callback that hasn't run by then counts as a failed load.
  return [gc, &loaded] {
    loaded = true;
    if (PlayUI* play = ComponentOn<PlayUI>(gc->playUI, "playUI", "PlayUI")) play->Show();
    const std::pair<const eng::Handle<eng::Node>*, const char*> menus[] = {
        {&gc->mainUI, "MainUI"}, {&gc->chapterUI, "ChapterUI"}, {&gc->levelSelectUI, "LevelSelectUI"}};
    // The type name is passed twice, as the label and as the component to look for. Unset menu
    // nodes are skipped.
    for (auto [node, type] : menus)
      if (*node)
        if (BasePanelUI* panel = ComponentOn<BasePanelUI>(*node, type, type)) panel->Hide();
  };
}

// Looks a node up by its full path: `Main/Player` and `/Main/Player` both search for
// `/Main/Player`. When it returns null, `error` holds the reason.
eng::Node* Node(Harness& h, const std::string& path, std::string& error) {
  eng::Node* n = h.Engine().Find(path.starts_with('/') ? path : "/" + path);
  if (!n) error = "no node " + path;
  return n;
}

bool Load(Harness& h, const Args& a, std::string& error) {
  if (a.size() != 2 && a.size() != 3) {
    error = "usage: load CHAPTER ID [NAME]";
    return false;
  }
  GameCtrl* gc = Controller(h, error);
  if (!gc) return false;
  int chapter = 0, id = 0;
  if (!ParseEnum(typeid(ELevelType), a[0], chapter)) {
    error = "expected a chapter (Adventure, Vimble), got " + a[0];
    return false;
  }
  if (!ParseInt(a[1], id)) {
    error = "expected a level id, got " + a[1];
    return false;
  }
  bool loaded = false;
  gc->LoadGameLevel(static_cast<ELevelType>(chapter), id, ShowPlayScreen(gc, loaded));
  // The flag set by the callback is the only sign of success looked at here, so a refusal is a
  // callback that never came.
  if (!loaded) {
    error = "expected level " + a[0] + " " + a[1] + " to load, got refused";
    return false;
  }
  // A named load catches a test list that has drifted from the game's catalogue.
  const std::string got = gc->curGameLevelData ? gc->curGameLevelData->levelAssetName : std::string();
  // By now the level is loaded and the callback has run; a wrong name fails the command but undoes
  // neither. With no current level data `got` is empty, which the message shows as none.
  if (a.size() == 3 && got != a[2]) {
    error = "expected level " + a[0] + " " + a[1] + " to be " + a[2] + ", got " + (got.empty() ? "none" : got);
    return false;
  }
  return true;
}

bool LoadTemplate(Harness& h, const Args& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: load-template PATH";
    return false;
  }
  GameCtrl* gc = Controller(h, error);
  if (!gc) return false;
  bool loaded = false;
  // The file must load and the callback must have run. `||` evaluates LoadLevelFile first, so
  // `loaded` is read after the callback had its chance to set it.
  if (!gc->LoadLevelFile(h.ScriptPath(a[0]), ShowPlayScreen(gc, loaded)) || !loaded) {
    error = "expected the level " + a[0] + " to load, got errors (see the log)";
    return false;
  }
  return true;
}

// `expect played NAME [COUNT]`: the effect was asked for (COUNT times, if given) since boot.
bool ExpectPlayed(Harness&, const Args& a, std::string& error) {
  // -1 stands for no COUNT given, which is why a negative COUNT is refused as a usage error
  // instead of quietly meaning at least once.
  int want = -1;
  if (a.empty() || a.size() > 2 || (a.size() == 2 && (!ParseInt(a[1], want) || want < 0))) {
    error = "usage: expect played NAME [COUNT]";
    return false;
  }
  SoundManager* sm = SoundManager::StoredInstance();
  // Without a sound manager the count is 0, so `expect played NAME 0` passes and the other forms
  // fail.
  const int got = sm ? sm->PlayCount(a[0]) : 0;
  // A given COUNT is exact, not a minimum: after two plays, 2 or no COUNT passes, while 1 and 3
  // fail.
  if (want < 0 ? got > 0 : got == want) return true;
  error = "expected sound " + a[0] + " played " + (want < 0 ? std::string("at least once") : std::to_string(want) + " times") +
          ", got " + std::to_string(got);
  return false;
}

bool ExpectState(Harness& h, const Args& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: expect state NAME";
    return false;
  }
  GameCtrl* gc = Controller(h, error);
  if (!gc) return false;
  int want = 0;
  if (!ParseEnum(typeid(EGameState), a[0], want)) {
    error = "expected a game state name, got " + a[0];
    return false;
  }
  if (gc->GameState() == static_cast<EGameState>(want)) return true;
  error = "expected state " + a[0] + ", got " + EGameStateName(gc->GameState());
  return false;
}

bool ExpectFacing(Harness& h, const Args& a, std::string& error) {
  if (a.size() != 2 || (a[1] != "left" && a[1] != "right")) {
    error = "usage: expect facing NODEPATH left|right";
    return false;
  }
  eng::Node* n = Node(h, a[0], error);
  if (!n) return false;
  // Facing is the sign of the node's own x scale: 1 is right, -1 is left. A parent's flip isn't
  // counted, and a scale of 0 reads as left.
  const bool right = n->LocalScale().x > 0;
  if (right == (a[1] == "right")) return true;
  error = "expected " + n->Path() + " facing " + a[1] + ", got " + (right ? "right" : "left");
  return false;
}

// Runs SECONDS of frames and compares the highest point the node reached with where it began.
bool ExpectRise(Harness& h, const Args& a, std::string& error) {
  float seconds = 0, height = 0, tolerance = 0;
  if (a.size() != 4 || !ParseFloat(a[1], seconds) || !ParseFloat(a[2], height) ||
      !ParseFloat(a[3], tolerance)) {
    error = "usage: expect rise NODEPATH SECONDS HEIGHT TOLERANCE";
    return false;
  }
  eng::Node* n = Node(h, a[0], error);
  if (!n) return false;
  // The frames run below may destroy the node, so it is held by handle and tested before and after
  // each one. If it goes, the loop ends and the peak seen so far is judged.
  eng::Handle<eng::Node> node(n);
  const float start = n->Position().y;
  float peak = start;
  // Adding 0.5 rounds to the nearest frame: 0.5 seconds at 0.02 a frame gives 25 frames even if
  // the division lands slightly under 25.
  const int frames = static_cast<int>(seconds / h.FrameTime() + 0.5);
  for (int i = 0; i < frames && node; ++i) {
    h.RunFrames(1);
    if (node) peak = std::max(peak, node->Position().y);
  }
  const float rise = peak - start;
  // `peak` began at `start`, so a node that only falls has a rise of 0. Both limits count as
  // inside: a height of 3 with a tolerance of 0.25 accepts 2.75 to 3.25.
  if (rise >= height - tolerance && rise <= height + tolerance) return true;
  error = "expected a rise of " + a[2] + " ± " + a[3] + ", got " + std::to_string(rise);
  return false;
}

// The sound output unplugged or plugged in, through the same handling as SDL's own events.
bool AudioDeviceCommand(const Args& a, std::string& error) {
  if (a.size() != 1 || (a[0] != "removed" && a[0] != "added")) {
    error = "usage: audio-device removed|added";
    return false;
  }
  // A lost output is retried every few real seconds too, so it may be back already.
  const bool removed = a[0] == "removed";
  // The event is fed before anything else is tested. If that returns false, `removed` fails
  // outright, while `added` still passes when the output isn't lost, since a retry may have
  // brought it back.
  if (!eng::AudioDevice::FeedDeviceEvent(removed) && (removed || eng::AudioDevice::IsLost())) {
    error = "the sound output was not there to be " + a[0];
    return false;
  }
  return true;
}

bool ExpectAudio(const Args& a, std::string& error) {
  if (a.size() != 1 || (a[0] != "playing" && a[0] != "lost")) {
    error = "usage: expect audio playing|lost";
    return false;
  }
  // Not open is tested first and gives `silent`, a state neither argument can name, so both
  // `playing` and `lost` fail on it.
  const char* now = !eng::AudioDevice::IsOpen() ? "silent" : eng::AudioDevice::IsLost() ? "lost" : "playing";
  if (a[0] == now) return true;
  error = "expected audio " + a[0] + ", got " + now;
  return false;
}

}  // namespace

// Registers the commands with their usage lines. A handler returns true when it passed, and
// otherwise fills the error text before returning false; a new command has to keep to that for its
// failure to be explained. The lambdas capture nothing and work on the harness handed to them at
// the call.
void AddGameCommands(Harness& h) {
  h.AddCommand("audio-device", "audio-device removed|added  (the sound output unplugged, or one plugged in)",
               [](Harness&, const Args& a, std::string& e) { return AudioDeviceCommand(a, e); });
  h.AddCommand("expect audio", "expect audio playing|lost  (the sound output is open, or gone and waited for)",
               [](Harness&, const Args& a, std::string& e) { return ExpectAudio(a, e); });
  h.AddCommand("load",
               "load CHAPTER ID [NAME]  (as pressing a level in the level selection: loads it and "
               "shows the play screen, which enters Play; NAME, if given, must be the level loaded)",
               [](Harness& hh, const Args& a, std::string& e) { return Load(hh, a, e); });
  h.AddCommand("load-template",
               "load-template PATH  (a level template file outside the data folder, "
               "relative to the script's folder; shows the play screen, which enters Play)",
               [](Harness& hh, const Args& a, std::string& e) { return LoadTemplate(hh, a, e); });
  h.AddCommand("expect played", "expect played NAME [COUNT]  (an effect sound asked for since boot)",
               [](Harness& hh, const Args& a, std::string& e) { return ExpectPlayed(hh, a, e); });
  h.AddCommand("expect state", "expect state NAME",
               [](Harness& hh, const Args& a, std::string& e) { return ExpectState(hh, a, e); });
  h.AddCommand("expect facing", "expect facing NODEPATH left|right",
               [](Harness& hh, const Args& a, std::string& e) { return ExpectFacing(hh, a, e); });
  h.AddCommand("expect quit", "expect quit  (the game has asked to end)",
               [](Harness& hh, const Args& a, std::string& e) {
                 if (!a.empty()) {
                   e = "usage: expect quit";
                   return false;
                 }
                 // Reads the request as it stands; no frame is run here, so a quit that would come
                 // in a later frame isn't waited for.
                 if (hh.Engine().QuitRequested()) return true;
                 e = "expected the game to have asked to quit; it has not";
                 return false;
               });
  h.AddCommand("expect rise", "expect rise NODEPATH SECONDS HEIGHT TOLERANCE",
               [](Harness& hh, const Args& a, std::string& e) { return ExpectRise(hh, a, e); });
}

}  // namespace app
