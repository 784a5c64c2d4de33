#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Colours as 32-bit values (red in the low byte, then green, then blue) and their text forms
// in XML documents, style files, RTF colour tables and HTML.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8) |
           (static_cast<COLORREF>(blue & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GetGValue(COLORREF colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF colour) { return static_cast<int>((colour >> 16) & 0xFF); }

// No colour: nothing is drawn. Text "none".
constexpr COLORREF kColorNone = 0xFFFFFFFF;
// The default colour of the context (the chart's or grid's default). Text "default".
constexpr COLORREF kColorDefault = 0xFF000000;
// What a format dialog's colour picker holds while the items it edits differ in the colour:
// nothing is written from it. Never stored.
constexpr COLORREF kColorMixed = 0xFFFEFEFE;

// "none", "default", the name of the first named colour equal to the value, else ColorToHtml.
std::string ColorToText(COLORREF colour);
// "#RRGGBB" in upper-case hexadecimal.
std::string ColorToHtml(COLORREF colour);
// Reads "#" with six hexadecimal digits, "none", "default" or a colour name (case ignored).
// On failure the colour is left unchanged and the result is false.
bool TextToColor(std::string_view text, COLORREF& colour);
// "\red%d\green%d\blue%d" for an RTF colour table; none is written as white, default as black.
std::string ColorToRtf(COLORREF colour);
