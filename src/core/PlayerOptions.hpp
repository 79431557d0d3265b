#pragma once
// The player's comfort settings, kept in the preferences: reduced motion (no shaking, drifting
// or breathing screen items), larger text (world and menu texts, as far as each still fits its
// place) and sound cues (a short caption near the source of a sound that carries a clue).
// Main thread only.

class PlayerOptions {
 public:
  static constexpr const char* Key_ReducedMotion = "reducedMotion";
  static constexpr const char* Key_LargerText = "largerText";
  static constexpr const char* Key_SoundCues = "soundCues";
  static constexpr float kLargerTextScale = 1.25f;

  static bool ReducedMotion();
  static bool LargerText();
  static bool SoundCues();
  static void SetReducedMotion(bool on);
  static void SetLargerText(bool on);
  static void SetSoundCues(bool on);
  // Reads the stored options and puts the text size into effect (at start, after the
  // preferences are open).
  static void Apply();
};
