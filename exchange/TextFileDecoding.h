#pragma once

#include <string>
#include <string_view>

// Delimited text files come as UTF-8 (with or without a byte-order mark) or in the Windows
// code page of the program that wrote them.

// Whether the bytes are valid UTF-8.
bool IsValidUtf8Text(std::string_view bytes);
// Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined become the
// characters U+0081, U+008D, U+008F, U+0090 and U+009D.
std::string Windows1252ToUtf8(std::string_view bytes);
// The Windows code page of a language of the exchange formats: 1250 Czech and Polish, 1251
// Russian, 1255 Hebrew, 932 Japanese, 936 Simplified Chinese, 949 Korean, 950 Traditional
// Chinese, 1252 otherwise.
int CodePageOfLanguage(int language);
// Bytes of a Windows code page as UTF-8; a sequence the code page does not hold becomes U+FFFD
// and reading goes on (1252 as Windows1252ToUtf8).
std::string DecodeCodePage(std::string_view bytes, int codePage);
// The file's text as UTF-8 when it needs a change (a byte-order mark to drop, or bytes that
// are not UTF-8, read in the code page of the language the callback finds for them, 0 for
// none and so Windows-1252); false when the bytes can be read as they are.
bool DecodeTextFileBytes(std::string_view bytes, std::string& text, int (*languageOf)(std::string_view, void*) = nullptr,
                         void* context = nullptr);
