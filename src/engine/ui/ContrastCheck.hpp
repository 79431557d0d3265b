#pragma once
// How readable every text on the screen is: for each shown text (screen labels and world texts)
// the screen is drawn with and without the text's letters (its rim, if it has one, stays, as do
// plates and everything else behind it). Pixels that change are the letters; their cores (the
// pixels that change most, so anti-aliased edges do not count) are compared with what the
// same pixels show without the letters, by the contrast ratio of WCAG 2
// ((L1 + 0.05) / (L2 + 0.05) of relative luminances). A text's figure is the 10th percentile
// of its core pixels' ratios: a text half on a light and half on a dark background shows the
// bad half. A text covered by something drawn over it (a dialog's shade, another screen) is
// not measured: it is not there to be read until that goes.
#include <string>
#include <vector>

namespace eng {

class Engine;
struct Image;
struct Rgba;

struct TextContrast {
  std::string path;  // the text's node
  std::string text;
  float ratio = 0;
};

// Relative luminance (sRGB) and the ratio of two of them, 1..21.
float RelativeLuminance(const Rgba& c);
float ContrastRatio(float l1, float l2);
// The figure for one text from the screen with and without it; 0 when no pixel changed (the
// text is not on screen).
float TextContrastFrom(const Image& with, const Image& without);

// Every shown text of the current frame; empty without a render system.
std::vector<TextContrast> MeasureTextContrast(Engine& engine);

}  // namespace eng
