#pragma once
#include <map>
#include <string>
#include <vector>

namespace app {

struct CheckDataReport {
  std::vector<std::string> problems;  // one line each; any fails the check
  // Catalogue entries without a template, one line each ("...: not built yet"). A problem
  // only when the check is strict; listed either way.
  std::vector<std::string> notBuilt;
  int templates = 0;
};

// Checks everything a player would otherwise meet at run time:
// - every node template under the data folder builds (a JSON file is a template when it has a
//   "version" and a "root" or "roots"; JSON under GameLevel/, scenes/ or a Prefabs/ folder must
//   be one); scenes first, then the main scene is loaded so levels can refer to it; the loader
//   reports unset required references and paths that leave the data folder;
// - every picture, sound, video and template a template names exists;
// - every catalogue entry of the game controller has its template (or is listed as not built);
// - every text key used by data or code is in every language file, and no language file has a
//   line it cannot read.
// `strict` makes catalogue entries without a template problems.
CheckDataReport CheckData(bool strict);

// Every text key the game asks for, with who asks ("code", "catalogue Adventure 3", or the
// template file, node and field), in key order.
std::map<std::string, std::string> UsedTextKeys();

}  // namespace app
