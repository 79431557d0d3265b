/*
 * Holds the three options in memory for cheap reads and writes each change through to the
 * preferences. Apply must run once at start, since until then all three read as off whatever is
 * stored.
 */
#include "core/PlayerOptions.hpp"

#include "engine/render/TextMesh.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {
// Read every frame by the menus' moving items: kept here, read from the preferences by Apply.
struct Flags {
  bool reducedMotion = false;
  bool largerText = false;
  bool soundCues = false;
};
// Made on first call, so it is ready whenever another static initialiser asks.
Flags& Current() {
  static Flags flags;
  return flags;
}
// A missing key reads as 0, so options start off; only exactly 1 counts as on.
bool Stored(const char* key) { return eng::Prefs::GetInt(key, 0) == 1; }
void Store(const char* key, bool on) { eng::Prefs::SetInt(key, on ? 1 : 0); }
}  // namespace

bool PlayerOptions::ReducedMotion() { return Current().reducedMotion; }
bool PlayerOptions::LargerText() { return Current().largerText; }
bool PlayerOptions::SoundCues() { return Current().soundCues; }

void PlayerOptions::SetReducedMotion(bool on) {
  Current().reducedMotion = on;
  Store(Key_ReducedMotion, on);
}

void PlayerOptions::SetSoundCues(bool on) {
  Current().soundCues = on;
  Store(Key_SoundCues, on);
}

void PlayerOptions::SetLargerText(bool on) {
  Current().largerText = on;
  Store(Key_LargerText, on);
  const float scale = on ? kLargerTextScale : 1.f;
  // Menu and world texts are scaled separately, so both must be told: 1.25 when on, 1 when off.
  eng::UiSystem::SetTextScale(scale);
  eng::TextMesh::SetTextScale(scale);
}

void PlayerOptions::Apply() {
  // Set directly, not through the setters, so loading writes nothing back.
  Current().reducedMotion = Stored(Key_ReducedMotion);
  Current().soundCues = Stored(Key_SoundCues);
  const bool larger = Stored(Key_LargerText);
  Current().largerText = larger;
  const float scale = larger ? kLargerTextScale : 1.f;
  eng::UiSystem::SetTextScale(scale);
  eng::TextMesh::SetTextScale(scale);
}
