#pragma once

#include <cstddef>
#include <string>

namespace tvplatform {
class IClipboardReader;
}

// A text format of the clipboard or of a drag, read as outside input: the bytes end at their
// first zero byte (the text formats carry no zero inside a text), and a text larger than
// kMaxClipboardTextBytes or one that is not UTF-8 is refused whole, with a message that says so.
constexpr std::size_t kMaxClipboardTextBytes = std::size_t{64} << 20;

enum class ClipboardTextStatus {
    Read,      // the text is in `text`
    Absent,    // the format is not offered, or its bytes could not be had
    TooLarge,  // more than kMaxClipboardTextBytes before the first zero byte
    NotUtf8,   // a broken UTF-8 sequence
};

struct SClipboardText
{
    ClipboardTextStatus status = ClipboardTextStatus::Absent;
    std::string text;     // the text when read
    std::string message;  // for a refused text: what the user is told
};

SClipboardText ReadClipboardText(const tvplatform::IClipboardReader& reader, unsigned format);
// The same checks on bytes already read.
SClipboardText CheckClipboardText(std::string bytes);
