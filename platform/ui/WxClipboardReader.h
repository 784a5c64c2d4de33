#pragma once

#include "platform/ClipboardReader.h"

namespace tvplatform {

// The desktop's clipboard as the program reads it: a format is offered when the clipboard holds
// its MIME type (plain text also as the desktop's text), and its bytes are read as they are
// (plain text as UTF-8).
class WxClipboardReader : public IClipboardReader
{
public:
    std::vector<unsigned> OfferedFormats() const override;
    // Asks the desktop about this format only (each question is a round trip to it).
    bool IsFormatOffered(unsigned format) const override;
    bool ReadFormat(unsigned format, std::string& bytes) const override;
};

} // namespace tvplatform
