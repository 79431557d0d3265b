// Where the game's memory goes at the main menu, for the memory rows of scripts/bench: boots the
// main scene in a window, waits a second at the menu as the memory row does, then splits the
// resident memory (Linux /proc/self/smaps) into
//   pictures  pixel bytes of every picture alive: those the cache holds and those the last frame
//             drew (text images included), the kept bottom layer and the window's own pixels;
//   fonts     font files and fontconfig caches mapped in, plus the heap that opening the menu's
//             face takes (measured by opening it once before the game starts);
//   code      every other file mapped in (the program and its libraries);
//   other     the rest (heap, stacks, the sound device's buffers, ...).
// Also prints the peak (VmHWM) and the bytes of the pictures on screen, one line "name MiB" each.
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/Renderer2D.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/text/FontLibrary.hpp"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

bool IsFontFile(const std::string& path) {
  for (const char* end : {".ttf", ".ttc", ".otf", ".otc", ".pfb"})
    if (path.size() > 4 && path.compare(path.size() - std::string(end).size(), std::string::npos, end) == 0)
      return true;
  return path.find("/fontconfig/") != std::string::npos;
}

struct Resident {
  size_t total = 0, fonts = 0, code = 0;
};

// Resident bytes from /proc/self/smaps, by what each mapping holds.
Resident ReadSmaps() {
  Resident out;
  std::ifstream in("/proc/self/smaps");
  std::string line, path;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
      // "start-end perms offset dev inode [path]"
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode;
      fields >> range >> perms >> offset >> dev >> inode;
      path.clear();
      std::getline(fields >> std::ws, path);
      if (inode == "0") path.clear();  // anonymous, heap, stack, shared memory without a file
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const size_t kib = std::stoul(line.substr(4));
    const size_t bytes = kib * 1024;
    out.total += bytes;
    if (path.empty() || path.rfind("/SYSV", 0) == 0 || path.find("(deleted)") != std::string::npos) continue;
    (IsFontFile(path) ? out.fonts : out.code) += bytes;
  }
  return out;
}

size_t PeakBytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

size_t PixelBytes(const eng::Texture* t) {
  return static_cast<size_t>(t->PixelWidth()) * static_cast<size_t>(t->PixelHeight()) * 4;
}

}  // namespace

int main(int argc, char** argv) {
  eng::Resources::SetDataDir(eng::Resources::FindDataDir(argc > 0 ? argv[0] : "", ""));
  eng::Prefs::OpenDefault();  // SHEEPISH_PREF_DIR keeps the run's preferences apart
  // The menu draws its words with the Latin face (an English first start); what opening it takes.
  size_t fontHeap = 0;
  {
    const size_t before = HeapInUse();
    eng::FontLibrary probe;
    probe.Get(eng::TextLang::Latin, 32);
    fontHeap = HeapInUse() - before;
  }
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  int rc = 0;
  {
    eng::Engine engine;
    app::SystemsSettings systems;
    systems.headless = false;
    app::AddEngineSystems(engine, systems);
    auto* render = engine.GetSystem<eng::RenderSystem>();
    app::ScriptHarness harness(engine);
    std::istringstream menu("boot\nwait 1\n");
    if (!render || !render->Ok() || harness.Run(menu, "menu") != 0) {
      std::fprintf(stderr, "bench_menu_memory: the menu did not come up\n");
      rc = 1;
    } else {
      size_t pictures = 0, onScreen = 0;
      std::unordered_set<const eng::Texture*> counted;
      for (const eng::Texture* t : render->Renderer()->PicturesLastFrame()) {
        counted.insert(t);
        onScreen += PixelBytes(t);
      }
      pictures = onScreen;
      for (const eng::Texture* t : render->Textures().Held())
        if (counted.insert(t).second) pictures += PixelBytes(t);
      pictures += render->Renderer()->LayerBytes();
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(render->SdlRenderer(), &w, &h);
      pictures += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
      const Resident resident = ReadSmaps();
      const size_t fonts = resident.fonts + fontHeap;
      const size_t known = pictures + fonts + resident.code;
      const size_t other = resident.total > known ? resident.total - known : 0;
      std::printf("peak %.3f\nresident %.3f\npictures %.3f\nfonts %.3f\ncode %.3f\nother %.3f\non-screen %.3f\n",
                  PeakBytes() / kMiB, resident.total / kMiB, pictures / kMiB, fonts / kMiB, resident.code / kMiB,
                  other / kMiB, onScreen / kMiB);
    }
    engine.DestroyImmediate(engine.SceneRoot());
  }
  return rc;
}
