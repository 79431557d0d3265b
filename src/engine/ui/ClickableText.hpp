#pragma once
// A label whose character ranges act as links: each range is shown in its own colour, and a tap
// that goes down and up inside one range calls its callback with the range's text. Ranges count
// characters (code points) of the text as the reader sees it, tags left out.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UIText.hpp"

namespace eng {

class ClickableText : public UIText {
 public:
  using PhraseCallback = std::function<void(const std::string& phrase)>;
  struct Range {
    int start = 0;
    int length = 0;
    Color color;
    PhraseCallback callback;
  };

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void AddRange(int start, int length, Color color, PhraseCallback callback);
  void ClearRanges() {
    ranges_.clear();
    downRange_ = -1;
  }
  size_t RangeCount() const { return ranges_.size(); }

  std::string DisplayMarkup() const override;
  // Character of the shown text under a screen point, or -1 (uses the last drawn placement).
  int CharIndexAt(Vec2 screen);
  // Index (in the order added) of the range holding character `index`, or -1.
  int RangeAt(int index) const;

  // The text's markup rebuilt with each range in its colour.
  static std::string ColoredMarkup(std::string_view markup, bool richText, const std::vector<Range>& ranges);
  // Character under a point given in the text picture's pixels, for a laid-out text whose
  // reader-visible text is `plain`; -1 between lines or beyond their ends.
  static int CharIndexAt(const TextLayoutResult& layout, std::string_view plain, Vec2 pixel,
                         const TextMetrics& metrics);

 private:
  std::vector<Range> ranges_;
  int downRange_ = -1;
};

}  // namespace eng
