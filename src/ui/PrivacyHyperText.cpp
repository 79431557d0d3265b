/*
 * Turns registered phrases into clickable ranges of the current text. The entries last while the
 * ranges are thrown away and rebuilt, so a new phrase and a new text both go through AddListeners.
 */
#include "ui/PrivacyHyperText.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/text/RichText.hpp"

namespace {
// Code points before byte offset `bytes` of UTF-8 text.
int CharCount(std::string_view text, size_t bytes) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For the bytes C3 A9 31, an
  // offset of 3 gives 2.
  int n = 0;
  for (size_t i = 0; i < bytes && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void PrivacyHyperText::OnClick(const std::string& clickStr, std::function<void(const std::string&)> onClick) {
  OnClick(clickStr, color, std::move(onClick));
}

void PrivacyHyperText::OnClick(const std::string& clickStr, eng::Color c,
                               std::function<void(const std::string&)> onClick) {
  if (!onClick || clickStr.empty()) return;
  entries.push_back({clickStr, c, std::move(onClick)});
  AddListeners();
}

void PrivacyHyperText::AddListeners() {
  ClearRanges();
  // Phrases are searched for in the text without its markup. find answers in bytes while ranges
  // count characters, so start and length are both converted.
  const std::string plain = richText ? eng::RichText::PlainText(text) : text;
  for (const Entry& e : entries) {
    const size_t at = plain.find(e.ClickStr);
    if (at == std::string::npos) continue;
    AddRange(CharCount(plain, at), CharCount(e.ClickStr, e.ClickStr.size()), e.Color, e.Callback);
  }
}

void PrivacyHyperText::RemoveListeners() {
  ClearRanges();
  entries.clear();
}

void PrivacyHyperText::SetHyperText(const std::string& t) {
  SetText(t);
  AddListeners();
}

void PrivacyHyperText::Bind(eng::TypeBuilder<PrivacyHyperText>&) {}
