#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text, one character (code point) at a time. Texts in memory are UTF-8; lengths the
// program counts are characters, separators are single characters that may take several
// bytes, and comparisons that ignore case fold with Unicode simple lower-casing.

// The character that starts at byte `pos` of the text; `pos` moves past it. A byte that does
// not start a well-formed sequence (stray continuation byte, overlong or truncated form,
// surrogate) reads as U+FFFD and advances by one byte. Returns 0 at or past the end.
char32_t Utf8Decode(std::string_view text, std::size_t& pos);
// Appends the UTF-8 form of a character (U+FFFD for a value outside Unicode or a surrogate).
void Utf8Append(std::string& out, char32_t ch);
std::string Utf8Encode(char32_t ch);

std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);

// Whether the bytes are valid UTF-8: no broken sequence, overlong form, surrogate or value
// beyond U+10FFFF.
bool IsValidUtf8Text(std::string_view bytes);
// Number of characters of a text.
std::size_t Utf8Length(std::string_view text);
// The first `count` characters of a text (all of it when it is shorter); never splits one.
std::string Utf8Left(std::string_view text, std::size_t count);
// The first character of a text; 0 for an empty text.
char32_t Utf8FirstChar(std::string_view text);

// Unicode simple case mappings of one character (one character in, one out).
char32_t SimpleLowerCase(char32_t ch);
char32_t SimpleUpperCase(char32_t ch);
std::string Utf8LowerCase(std::string_view text);
std::string Utf8UpperCase(std::string_view text);

// Case-insensitive comparison: both texts folded to simple lower case, then compared by
// character value. Negative, zero or positive.
int CompareNoCase(std::string_view left, std::string_view right);
inline bool EqualNoCase(std::string_view left, std::string_view right) { return CompareNoCase(left, right) == 0; }
// Whether text begins with prefix, ignoring case; the byte length of text matched goes to matched.
bool StartsWithNoCase(std::string_view text, std::string_view prefix, std::size_t* matched = nullptr);
