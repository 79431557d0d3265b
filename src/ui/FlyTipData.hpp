#pragma once
// One queued fly tip: its text and how long it stays up.
#include <string>
#include <utility>

struct FlyTipData {
  std::string tip;
  float duration = 0;  // seconds on screen

  FlyTipData(std::string _tip, float dur) : tip(std::move(_tip)), duration(dur) {}
};
