#pragma once
#include <string>
#include <vector>

namespace app {

// Builds every node template under the data folder and returns every problem found, one line
// each ("file: node path: field 'x': message"). A JSON file is a template when it has a
// "version" and a "root" or "roots"; JSON under GameLevel/, scenes/ or a Prefabs/ folder must
// be one. Scenes are checked first, then the main scene is loaded so levels can refer to it.
std::vector<std::string> CheckData(int& filesChecked);

}  // namespace app
