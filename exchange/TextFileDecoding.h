#pragma once

#include "values/Utf8.h"

#include <string>
#include <string_view>

// Delimited text files come as UTF-8 (with or without a byte-order mark) or in the Windows
// code page of the program that wrote them (values/CodePages.h).

// What the bytes of a file are as delimited text.
enum class TextFileBytes {
    AsTheyAre, // UTF-8 without a byte-order mark: read as they are
    Decoded,   // the text to read is the one given back
    NotText,   // a NUL byte, or bytes that are neither UTF-8 nor characters of the code page
};

// The file's text as UTF-8 when it needs a change (a byte-order mark to drop, or bytes that
// are not UTF-8, read in the code page of the language the callback finds for them, 0 for
// none and so Windows-1252). Bytes that hold a NUL, or that the code page does not define
// either, are no text: a damaged or binary file is never read as rows of a table.
TextFileBytes DecodeTextFileBytes(std::string_view bytes, std::string& text,
                                  int (*languageOf)(std::string_view, void*) = nullptr, void* context = nullptr);
