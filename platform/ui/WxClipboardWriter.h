#pragma once

#include "platform/ClipboardWriter.h"

namespace tvplatform {

// The clipboard and drags on the toolkit: each format goes under its MIME type (plain text also
// as the desktop's UTF-8 string), immediate bytes as they are, delayed formats rendered each time
// a receiver asks.
class WxClipboardWriter : public IClipboardWriter
{
public:
    bool SetClipboard(std::vector<ClipboardFormatData> formats) override;
    int DoDragDrop(std::vector<ClipboardFormatData> formats, int allowedEffects) override;
    // The formats of the drag this program runs now; null when none runs. A drop target of the
    // program reads them directly.
    static const std::vector<ClipboardFormatData>* DragInProgress();
    // Leaves the contents with the desktop's clipboard keeper (at exit).
    static void Flush();
};

} // namespace tvplatform
