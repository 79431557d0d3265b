#pragma once
// The consent text: a clickable text whose link phrases are registered by the text they match.
// Each entry marks the first place its phrase occurs in the current text; a tap there calls the
// entry's callback with the phrase. Entries are matched again whenever the text changes.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ClickableText.hpp"

class PrivacyHyperText : public eng::ClickableText {
 public:
  struct Entry {
    std::string ClickStr;
    eng::Color Color;
    std::function<void(const std::string&)> Callback;
  };
  std::vector<Entry> entries;

  // Ignored for an empty phrase or no callback. The first form uses the text's own colour.
  void OnClick(const std::string& clickStr, std::function<void(const std::string&)> onClick);
  void OnClick(const std::string& clickStr, eng::Color color, std::function<void(const std::string&)> onClick);

  // Marks every entry's phrase in the current text (again); a phrase not in it marks nothing.
  void AddListeners();
  // Removes the marks and forgets the entries.
  void RemoveListeners();
  // Sets the text and marks the phrases in it.
  void SetHyperText(const std::string& t);

  static void Bind(eng::TypeBuilder<PrivacyHyperText>& b);
};
