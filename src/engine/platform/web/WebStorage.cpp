// The preference folder is IndexedDB-backed (IDBFS, mounted by the page before the game starts):
// each save is copied over on the page's thread. One copy runs at a time; saves that come
// while one runs are gathered into one more copy after it.
#include <emscripten.h>

#include "engine/platform/Storage.hpp"

namespace eng {

void PersistSavedFiles() {
  MAIN_THREAD_ASYNC_EM_ASM({
    const sync = Module['sheepishSync'] || (Module['sheepishSync'] = {running : false, again : false});
    if (sync.running) {
      sync.again = true;
      return;
    }
    const run = function() {
      sync.running = true;
      sync.again = false;
      FS.syncfs(false, function(err) {
        if (err) console.error('sheepish: saving to IndexedDB failed: ' + err);
        sync.running = false;
        if (sync.again) run();
        else if (Module['onSaved']) Module['onSaved']();
      });
    };
    run();
  });
}

}  // namespace eng
