// Colours as text over any text, and the round trip: a colour read from a text, or taken from
// the input, is written ("none", "default", a name or "#RRGGBB") and reads back as itself.
#include "FuzzSupport.h"

#include "values/ColorText.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void CheckColour(COLORREF colour)
{
    // "none" and "default" have no "#RRGGBB" form.
    const bool plain = colour <= 0xFFFFFF;
    for (const std::string& shown : {ColorToText(colour), plain ? ColorToHtml(colour) : ColorToText(colour)}) {
        COLORREF again = 0x12345678;
        TV_FUZZ_EXPECT(TextToColor(shown, again) && again == colour,
                       std::to_string(colour) + " written " + shown + " reads back as " + std::to_string(again));
    }
    ColorToRtf(colour);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    COLORREF colour = 0;
    if (TextToColor(text, colour))
        CheckColour(colour);
    if (size >= 3) {
        // Three bytes of the input as red, green and blue.
        CheckColour(RGB(data[0], data[1], data[2]));
    }
    return 0;
}
