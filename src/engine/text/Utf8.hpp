#pragma once
// Small UTF-8 helpers shared by the rich-text parser, the line breaker and the renderer.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Decodes the code point starting at text[pos] and advances pos past it. A malformed byte
// (including overlong forms, surrogates and values past U+10FFFF) is returned as U+FFFD and
// skipped alone, so a bad string still lays out instead of stalling.
char32_t Next(std::string_view text, size_t& pos);

// True when the whole text is well-formed UTF-8, by the same rules as Next.
bool IsValid(std::string_view text);

// A code point that UTF-8 cannot carry (a surrogate, past U+10FFFF) is written as U+FFFD.
void Append(std::string& out, char32_t cp);

// Han ideographs, kana, hangul and the CJK punctuation blocks: characters that may break on
// either side (subject to the punctuation rules) and that a Latin-only font lacks.
bool IsCjk(char32_t cp);

// May not start a line: closing brackets, stops, commas and their full-width forms.
bool IsClosingPunct(char32_t cp);
// May not end a line: opening brackets and their full-width forms.
bool IsOpeningPunct(char32_t cp);

bool ContainsCjk(std::string_view text);

// The text cut to at most `maxCodePoints` code points, with "…" in place of the rest when it was
// longer; malformed bytes count as one code point each and come out as U+FFFD.
std::string Truncate(std::string_view text, size_t maxCodePoints);

}  // namespace eng::utf8
