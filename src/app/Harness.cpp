/*
 * Runs a text script against the engine one line at a time and stops at the first line that fails.
 * A line is split into words, the longest registered command name is taken from its front, and the
 * remaining words go to that command's function. Run and Include both feed lines through this
 * step, so an included script shares the engine, the frame count and the command table with its
 * parent. The folder that relative paths start from follows the file being run: RunFile sets it,
 * and Include swaps it and puts it back.
 */
#include "app/Harness.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/compat/FromChars.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace app {

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [end, ec] = eng::FloatFromChars(begin, s.data() + s.size(), out);
  // The whole text must be used up, so "1.5x" fails, and an infinite or NaN result is refused too.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A false return may still have changed `out`: "12x" stores 12 before the end check refuses it.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  // from_chars accepts a minus but no plus, so a leading plus is stepped over; a lone "+" leaves
  // an empty range and fails.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool SplitArgs(const std::string& line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  const size_t n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    // A quote opens a quoted argument only at the start of a word; inside a"b it is an ordinary
    // character. An empty pair of quotes still gives an argument, the empty string.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash is dropped only before a quote or another backslash, so "a\b" keeps its own.
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        arg += c;
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
      if (i < n && !blank(line[i])) {
        error = "expected a blank after the closing quote";
        return false;
      }
    } else {
      while (i < n && !blank(line[i])) arg += line[i++];
    }
    out.push_back(std::move(arg));
  }
  return true;
}

ScriptHarness::ScriptHarness(eng::Engine& engine) : engine_(engine) {
  engine_.SetLockstepLoads(true);
  // Registered ahead of the rest, so a later command with this name becomes the startup error and
  // this one stays. The function captures `this`, so the harness must stay at its address.
  AddCommand("include", "include PATH  (runs that script's lines here; PATH relative to this script)",
             [this](Harness&, const std::vector<std::string>& a, std::string& error) {
               if (a.size() != 1) {
                 error = "usage: include PATH";
                 return false;
               }
               return Include(a[0], error);
             });
  AddAllCommands(*this);
}

void ScriptHarness::AddCommand(const std::string& name, const std::string& usage, HarnessCommand fn) {
  if (commands_.count(name)) {
    startupErrors_.push_back("harness command '" + name + "' registered twice");
    return;
  }
  // Counts words by blanks. RunLine joins words with one blank, so names must be written the same
  // way, and it starts its search at the largest count seen.
  size_t words = 1;
  for (char c : name) words += c == ' ';
  if (words > maxWords_) maxWords_ = words;
  commands_.emplace(name, Command{usage, std::move(fn)});
}

void ScriptHarness::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_.Frame(kFrameTime);
    ++framesRun_;
    if (afterFrame_) afterFrame_(framesRun_);
  }
}

// Rounds up to whole frames: 0.05 s is 1.5 frames, so 2 run.
void ScriptHarness::RunSeconds(double seconds) {
  // Written as a negation so that NaN returns here as well.
  if (!(seconds > 0)) return;
  // Keeps the count near INT_MAX / 2 at most, so the cast to int below cannot overflow.
  seconds = std::min(seconds, static_cast<double>(INT_MAX / 2) * kFrameTime);
  // A tiny slack so that "wait 1" is exactly 30 frames despite rounding.
  RunFrames(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6)));
}

void ScriptHarness::Boot(const std::string& scene) {
  engine_.LoadScene(scene);
  // The switch happens at the end of the first frame; the second runs the scene's Starts, so
  // the next command sees a scene that has started.
  RunFrames(2);
  booted_ = true;
}

std::string ScriptHarness::Usage() const {
  std::string out;
  for (auto& [name, cmd] : commands_) out += "  " + cmd.usage + "\n";
  return out;
}

bool ScriptHarness::RunLine(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  if (!SplitArgs(line, words, error)) return false;
  if (words.empty()) return true;
  // Longest registered prefix of words wins, so "expect near" is found before "expect".
  for (size_t k = std::min(maxWords_, words.size()); k >= 1; --k) {
    std::string name = words[0];
    for (size_t i = 1; i < k; ++i) name += " " + words[i];
    auto it = commands_.find(name);
    if (it == commands_.end()) continue;
    // For "expect pref coins 5" the match has k = 2, leaving "coins" and "5" as arguments.
    std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(k), words.end());
    return it->second.fn(*this, args, error);
  }
  // Name the sub-command too when the first word starts a family ("expect bogus").
  std::string shown = words[0];
  // The map is sorted, so if some name starts with "expect ", the first key not below "expect " is
  // such a name.
  auto family = commands_.lower_bound(words[0] + " ");
  if (words.size() > 1 && family != commands_.end() && family->first.starts_with(words[0] + " "))
    shown += " " + words[1];
  error = "unknown command '" + shown + "'";
  return false;
}

int ScriptHarness::Run(std::istream& in, const std::string& fileName) {
  if (!startupErrors_.empty()) {
    for (auto& e : startupErrors_) std::cerr << e << "\n";
    return 1;
  }
  std::string line;
  int lineNo = 0;
  int quitAt = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    size_t first = line.find_first_not_of(" \t\r");
    // A # counts as a comment only as the first non-blank character; later in a line it belongs to
    // an argument.
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error;
    // rfind from position 0 is a prefix test.
    if (quitAt > 0 && line.substr(first).rfind("expect quit", 0) != 0) {
      // The frame loop is over once the game quits; a line after it would test nothing.
      std::cerr << fileName << ":" << lineNo << ": the game quit at line " << quitAt << "\n";
      return 1;
    }
    if (!RunLine(line, error)) {
      std::cerr << fileName << ":" << lineNo << ": " << error << "\n";
      return 1;
    }
    if (engine_.QuitRequested()) quitAt = lineNo;
  }
  return 0;
}

namespace {

// Scripts are small text files; a folder, a device or a pipe (or a file past this size) is
// refused before a byte is read, so `include /dev/zero` cannot read forever.
constexpr std::uintmax_t kMaxScriptBytes = 4 * 1024 * 1024;

bool OpenScript(const std::string& file, std::ifstream& in, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "no such script " + file;
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = file + " is not a script file (a folder or a device)";
    return false;
  }
  const auto size = std::filesystem::file_size(file, ec);
  // The limit itself passes: 4194304 bytes are accepted, one more is not.
  if (ec || size > kMaxScriptBytes) {
    error = file + " is larger than a script may be (" + std::to_string(kMaxScriptBytes) + " bytes)";
    return false;
  }
  in.open(file);
  if (!in) {
    error = "cannot open script " + file;
    return false;
  }
  return true;
}

}  // namespace

std::string ScriptHarness::ScriptPath(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_absolute() || scriptDir_.empty()) return path;
  // From folder "tests/ui", "../common.txt" becomes "tests/common.txt"; this works on the text
  // alone and does not touch the disk.
  return (std::filesystem::path(scriptDir_) / p).lexically_normal().string();
}

bool ScriptHarness::Include(const std::string& path, std::string& error) {
  // Deep enough for a campaign of included solutions; shallow enough to stop a cycle at once.
  constexpr int kMaxDepth = 8;
  // The top script has depth 0, so eight nested includes run and a ninth is refused.
  if (includeDepth_ >= kMaxDepth) {
    error = "includes nested deeper than " + std::to_string(kMaxDepth) + " (a cycle?) at " + path;
    return false;
  }
  const std::string file = ScriptPath(path);
  std::ifstream in;
  std::string why;
  if (!OpenScript(file, in, why)) {
    error = "cannot include: " + why;
    return false;
  }
  // From here on, relative paths in the included lines, further includes among them, start from
  // the included file's folder.
  const std::string outerDir = std::exchange(scriptDir_, std::filesystem::path(file).parent_path().string());
  ++includeDepth_;
  std::string line;
  int lineNo = 0;
  bool ok = true;
  // A failing line ends the loop through `ok` instead of returning, so the depth and the folder
  // are put back on failure too.
  while (ok && std::getline(in, line)) {
    ++lineNo;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string inner;
    if (!RunLine(line, inner)) {
      // Messages nest: an error two includes down reads "in B:3: in C:2: ...", and Run puts the
      // outer file and line in front.
      error = "in " + file + ":" + std::to_string(lineNo) + ": " + inner;
      ok = false;
    }
  }
  --includeDepth_;
  scriptDir_ = outerDir;
  return ok;
}

int ScriptHarness::RunFile(const std::string& file) {
  // A bare file name has an empty parent folder, and ScriptPath then returns paths unchanged.
  scriptDir_ = std::filesystem::path(file).parent_path().string();
  std::ifstream in;
  std::string why;
  if (!OpenScript(file, in, why)) {
    std::cerr << file << ": " << why << "\n";
    return 1;
  }
  return Run(in, file);
}

}  // namespace app
