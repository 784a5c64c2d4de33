/*
 * Keeps one process-wide set of desktop settings, built with its defaults on first use, behind one
 * mutex. Each public function holds the lock for its whole body, and getters return copies. Two
 * calls are not one atomic step: another thread may change a setting between them.
 */
#include "platform/SystemMetrics.h"

#include <map>
#include <mutex>

namespace tvplatform {
namespace {

struct Settings
{
    std::map<int, int> metrics;
    std::map<int, SystemColorValue> colors;
    unsigned doubleClickTime = 500;
    // The toolkit has no lines-per-notch setting: three lines.
    int wheelLines = 3;
    MessageFontInfo font;
    int screenDpiY = 96;

    Settings() { Reset(); }
    void Reset()
    {
        // Assigning whole maps also drops numbers that setters added beyond these defaults.
        metrics = {{kSmCxVScroll, 17}, {kSmCyHScroll, 17}, {kSmCxBorder, 1}, {kSmCyBorder, 1}};
        // Red is the low byte, so 0xD77800 is red 0x00, green 0x78, blue 0xD7.
        colors = {
            {kColorWindow, 0xFFFFFF},       {kColorWindowText, 0x000000},   {kColorHighlight, 0xD77800},
            {kColorHighlightText, 0xFFFFFF}, {kColorBtnFace, 0xF0F0F0},      {kColorBtnShadow, 0xA0A0A0},
            {kColorBtnHighlight, 0xFFFFFF},  {kColor3DDkShadow, 0x696969},   {kColor3DLight, 0xE3E3E3},
        };
        doubleClickTime = 500;
        wheelLines = 3;
        font = MessageFontInfo{};
        screenDpiY = 96;
    }
};

// Not recursive: code holding it must not call the public functions here, which lock it again.
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

Settings& Current()
{
    static Settings settings;
    return settings;
}

} // namespace

int GetSystemMetric(int metric)
{
    std::lock_guard guard(Lock());
    // Unlike operator[], find adds no entry for an unknown number; a stored 0 reads the same as
    // unknown.
    auto it = Current().metrics.find(metric);
    return it == Current().metrics.end() ? 0 : it->second;
}

void SetSystemMetric(int metric, int value)
{
    std::lock_guard guard(Lock());
    Current().metrics[metric] = value;
}

SystemColorValue GetSystemColor(int color)
{
    std::lock_guard guard(Lock());
    auto it = Current().colors.find(color);
    return it == Current().colors.end() ? 0 : it->second;
}

void SetSystemColor(int color, SystemColorValue value)
{
    std::lock_guard guard(Lock());
    Current().colors[color] = value;
}

unsigned DoubleClickTime()
{
    std::lock_guard guard(Lock());
    return Current().doubleClickTime;
}

void SetDoubleClickTime(unsigned milliseconds)
{
    std::lock_guard guard(Lock());
    Current().doubleClickTime = milliseconds;
}

int WheelScrollLines()
{
    std::lock_guard guard(Lock());
    return Current().wheelLines;
}

void SetWheelScrollLines(int lines)
{
    std::lock_guard guard(Lock());
    Current().wheelLines = lines;
}

MessageFontInfo MessageFont()
{
    std::lock_guard guard(Lock());
    // The copy is made before the guard unlocks, so later setters cannot alter it.
    return Current().font;
}

void SetMessageFont(const MessageFontInfo& font)
{
    std::lock_guard guard(Lock());
    Current().font = font;
}

int ScreenPixelsPerInchY()
{
    std::lock_guard guard(Lock());
    return Current().screenDpiY;
}

void SetScreenPixelsPerInchY(int pixels)
{
    std::lock_guard guard(Lock());
    // The default is positive too, so readers never get zero or less.
    if (pixels > 0)
        Current().screenDpiY = pixels;
}

void ResetSystemMetrics()
{
    std::lock_guard guard(Lock());
    Current().Reset();
}

} // namespace tvplatform
