#include "engine/platform/Storage.hpp"

namespace eng {

void PersistSavedFiles() {}  // a rename onto the disk is already lasting

}  // namespace eng
