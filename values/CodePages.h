#pragma once

#include <string>
#include <string_view>

// Windows code pages of exchanged text files (MPX and delimited text written by programs that
// work in their ANSI code page), converted to and from UTF-8.

// The code page of a word-set language: 1250 Czech (5) and Polish (21), 1251 Russian (25),
// 1255 Hebrew (13), 932 Japanese (17), 936 Simplified Chinese (4), 949 Korean (18),
// 950 Traditional Chinese (31748), 1252 for every other language.
int CodePageOfLanguage(int language);

// Bytes of a code page to UTF-8. The five bytes 1252 leaves undefined become U+0081, U+008D,
// U+008F, U+0090 and U+009D; any other sequence the code page lacks (a broken double-byte pair)
// becomes U+FFFD and the conversion goes on after its first byte. Code page 0 or 65001 copies
// the bytes as they are. With `allDefined`, it tells whether the bytes were characters of the
// code page, the five 1252 bytes above counted as Windows reads them (for 0 and 65001: whether
// the bytes are UTF-8); a broken sequence is none.
std::string DecodeCodePage(std::string_view bytes, int codePage, bool* allDefined = nullptr);

// UTF-8 to a code page; "?" for every character the code page cannot hold (and for a malformed
// UTF-8 sequence). Code page 0 or 65001 copies the text as it is.
std::string EncodeCodePage(std::string_view text, int codePage);
