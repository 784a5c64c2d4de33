#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tvplatform {
class MemoryStream;
}

// Pictures of callouts travel inside style files as Base64 text: the standard alphabet with
// "=" padding and no line breaks.

// The whole stream, from its start, as Base64 text.
std::string StreamToBase64(const tvplatform::MemoryStream& stream);
// A new stream holding the decoded bytes; characters outside the alphabet (blanks, line
// breaks, padding) are skipped, and a final lone character carries no byte.
std::unique_ptr<tvplatform::MemoryStream> Base64ToStream(std::size_t length, const char* text);
// The decoding of Base64ToStream as bytes.
std::string DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);
