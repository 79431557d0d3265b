#include "engine/services/Log.hpp"

#include <cstdio>
#include <vector>

namespace eng {
namespace {

constexpr size_t kRecentLimit = 4096;

struct LogState {
  bool enabled = true;
  bool verbose = false;
  std::vector<std::string> secrets;
  std::deque<std::string> recent;
  std::function<void(LogLevel, const std::string&)> sink;
};

LogState& State() {
  static LogState state;
  return state;
}

std::string Mask(std::string_view line) {
  std::string out(line);
  for (const auto& secret : State().secrets) {
    if (secret.empty()) continue;
    // The search resumes past the three stars, so a secret that itself contains a star cannot
    // match its own mask again and again.
    for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3)) {
      out.replace(at, secret.size(), "***");
    }
  }
  return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  std::string masked = Mask(line);
  state.recent.push_back(masked);
  if (state.recent.size() > kRecentLimit) state.recent.pop_front();
  if (state.sink) state.sink(level, masked);
  if (!state.enabled && !state.verbose && level == LogLevel::Info) return;
  // Every diagnostic goes to stderr, so stdout carries only what a command was asked for
  // (help, the data check's report) and can be piped.
  std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "", masked.c_str());
  std::fflush(stderr);
}

std::string Log::Excerpt(std::string_view text, size_t limit) {
  std::string out;
  if (text.size() <= limit) {
    out = text;
  } else {
    size_t end = limit;
    // Back off to the start of a sequence: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    out = std::string(text.substr(0, end)) + "...";
  }
  return out + " (" + std::to_string(text.size()) + " bytes)";
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetVerbose(bool on) { State().verbose = on; }
bool Log::Verbose() { return State().verbose; }

void Log::AddSecret(const std::string& secret) {
  if (secret.empty()) return;
  auto& secrets = State().secrets;
  // Registered again on every use (each gift code): the list must not grow with them.
  for (const auto& known : secrets)
    if (known == secret) return;
  secrets.push_back(secret);
}
void Log::ClearSecrets() { State().secrets.clear(); }

const std::deque<std::string>& Log::Recent() { return State().recent; }

// Searches the masked text one line at a time, so a match cannot span two lines.
bool Log::Contains(std::string_view text) {
  for (const auto& line : State().recent) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void Log::ClearRecent() { State().recent.clear(); }

void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { State().sink = std::move(sink); }

}  // namespace eng
