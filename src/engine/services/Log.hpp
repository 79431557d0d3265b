#pragma once
// The diagnostic log: info and error lines, one switch for the whole app, and a short memory
// of recent lines so the harness can check that a decision was written.
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Error };

class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Stream-style helpers: Log::InfoS("count ", n, " items").
  template <typename... Args>
  static void InfoS(const Args&... args) { Info(Concat(args...)); }
  template <typename... Args>
  static void ErrorS(const Args&... args) { Error(Concat(args...)); }

  // The debug switch: off silences the info lines, so a player's terminal stays quiet; error
  // lines still reach stderr, and the memory records every line either way.
  static void SetEnabled(bool on);
  static bool Enabled();
  // Verbose (the --verbose option): every line is written whatever the switch says, and the
  // shell turns the switch on.
  static void SetVerbose(bool on);
  static bool Verbose();

  // A value that must never reach the log (keys, tokens). Registered secrets are replaced by
  // "***" in every line before it is written or remembered.
  static void AddSecret(const std::string& secret);
  static void ClearSecrets();

  // Recent lines (info and error), oldest first; bounded so a long run does not grow.
  static const std::deque<std::string>& Recent();
  static bool Contains(std::string_view text);
  static void ClearRecent();

  // Extra sink, used by tests; called with each line after masking.
  static void SetSink(std::function<void(LogLevel, const std::string&)> sink);

  // What of a long text (a server's reply) may go into a line: its first `limit` bytes, never
  // cut inside a UTF-8 sequence, and its length: "{"code":"100",... (65536 bytes)".
  static std::string Excerpt(std::string_view text, size_t limit = 120);

  template <typename... Args>
  static std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

}  // namespace eng
