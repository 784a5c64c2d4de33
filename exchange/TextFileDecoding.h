#pragma once

#include "records/values/Utf8.h"

#include <string>
#include <string_view>

// Delimited text files come as UTF-8 (with or without a byte-order mark) or in the Windows
// code page of the program that wrote them (records/values/CodePages.h).

// The file's text as UTF-8 when it needs a change (a byte-order mark to drop, or bytes that
// are not UTF-8, read in the code page of the language the callback finds for them, 0 for
// none and so Windows-1252); false when the bytes can be read as they are.
bool DecodeTextFileBytes(std::string_view bytes, std::string& text, int (*languageOf)(std::string_view, void*) = nullptr,
                         void* context = nullptr);
