#pragma once
// Files the game saves (preferences, progress) are on disk once written on the desktop; in the
// browser they live in memory until copied to the page's lasting storage (IndexedDB).

namespace eng {

// Called after each save: makes what is written survive a reload (the browser), else nothing.
void PersistSavedFiles();

}  // namespace eng
