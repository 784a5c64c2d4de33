#pragma once

#include <cstdint>
#include <string>

// The desktop's metrics, colours and message font as our windows read them: scroll-bar sizes,
// border widths, the double-click time, the wheel's lines per notch and the system colours.
// The host fills them from the toolkit's settings (and again when they change); tests pin them.
// Until then they hold fixed defaults of a plain desktop.
namespace tvplatform {

// Metric numbers.
enum SystemMetric : int {
    kSmCxVScroll = 2,   // width of a vertical scroll bar
    kSmCyHScroll = 3,   // height of a horizontal scroll bar
    kSmCxBorder = 5,    // width of a window border
    kSmCyBorder = 6,    // height of a window border
};

// Colour numbers.
enum SystemColor : int {
    kColorWindow = 5,
    kColorWindowText = 8,
    kColorHighlight = 13,
    kColorHighlightText = 14,
    kColorBtnFace = 15,
    kColorBtnShadow = 16,
    kColorBtnHighlight = 20,
    kColor3DDkShadow = 21,
    kColor3DLight = 22,
};

// A colour value: red in the low byte.
using SystemColorValue = std::uint32_t;

// The font of message boxes, from which grids take their cell font.
struct MessageFontInfo
{
    std::string face = "DejaVu Sans";
    int height = -12;  // negative: character height in pixels
    int weight = 400;
    bool italic = false;
};

// 0 for an unknown metric.
int GetSystemMetric(int metric);
void SetSystemMetric(int metric, int value);
// 0 for an unknown colour.
SystemColorValue GetSystemColor(int color);
void SetSystemColor(int color, SystemColorValue value);
unsigned DoubleClickTime();
void SetDoubleClickTime(unsigned milliseconds);
// Lines the wheel scrolls per notch, -1 for a page.
int WheelScrollLines();
void SetWheelScrollLines(int lines);
// Vertical pixels per inch of the screen (96 on a plain desktop); a value of 0 or less is ignored.
int ScreenPixelsPerInchY();
void SetScreenPixelsPerInchY(int pixels);
MessageFontInfo MessageFont();
void SetMessageFont(const MessageFontInfo& font);
// Back to the defaults.
void ResetSystemMetrics();

} // namespace tvplatform
