#include "core/PlayerOptions.hpp"

#include "engine/render/TextMesh.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {
bool Flag(const char* key) { return eng::Prefs::GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool on) { eng::Prefs::SetInt(key, on ? 1 : 0); }
}  // namespace

bool PlayerOptions::ReducedMotion() { return Flag(Key_ReducedMotion); }
bool PlayerOptions::LargerText() { return Flag(Key_LargerText); }
bool PlayerOptions::SoundCues() { return Flag(Key_SoundCues); }
void PlayerOptions::SetReducedMotion(bool on) { SetFlag(Key_ReducedMotion, on); }
void PlayerOptions::SetSoundCues(bool on) { SetFlag(Key_SoundCues, on); }

void PlayerOptions::SetLargerText(bool on) {
  SetFlag(Key_LargerText, on);
  Apply();
}

void PlayerOptions::Apply() {
  const float scale = LargerText() ? kLargerTextScale : 1.f;
  eng::UiSystem::SetTextScale(scale);
  eng::TextMesh::SetTextScale(scale);
}
