#pragma once
// UTF-8 helpers for text that comes from outside the game (clipboard, typed text, files).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lark {

// How SanitizeUtf8 treats line breaks and tabs.
enum class LineBreaks { Keep, ToSpaces };

// Returns valid UTF-8: each malformed, overlong, surrogate or out-of-range sequence becomes
// U+FFFD, NUL and other control characters are dropped (line breaks and tabs are kept or
// turned into spaces), and at most `maxCodepoints` code points are kept. Runs in time linear
// in the input, whatever the input holds.
std::string SanitizeUtf8(std::string_view in, std::size_t maxCodepoints = static_cast<std::size_t>(-1),
                         LineBreaks breaks = LineBreaks::Keep);

// Whether the text is valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view in);

// Number of code points in valid UTF-8 text (a malformed byte counts as one).
std::size_t Utf8Length(std::string_view in);

// Byte offset of code point `index` (the text's size when it has fewer).
std::size_t Utf8Offset(std::string_view in, std::size_t index);

// The code points of a text (malformed bytes give U+FFFD).
std::vector<char32_t> DecodeUtf8(std::string_view in);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Lower-case form of ASCII letters only (language codes, tag names).
std::string AsciiLower(std::string_view in);

}  // namespace lark
