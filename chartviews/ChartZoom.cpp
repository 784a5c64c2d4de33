/*
 * Does the zoom arithmetic of the chart views without touching a view. The dialog functions work
 * as a pair: ZoomDialogIndex picks the radio button on opening, and ZoomDialogChoice turns the
 * chosen button back into a mode and percent. ZoomDialogChoice does not check the custom percent,
 * so typed text should pass ReadZoomPercentText first.
 */
#include "chartviews/ChartZoom.h"

#include <array>
#include <cctype>
#include <limits>

namespace {

// Must stay in descending order, since both step searches return the first match. From 110,
// searching from the back finds 125 and searching from the front finds 100.
constexpr std::array<int, 10> kZoomSteps = {200, 150, 125, 100, 75, 50, 25, 20, 15, 10};
constexpr std::array<int, 5> kZoomPresets = {200, 100, 75, 50, 25};

int ClampToInt(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

int NextZoomIn(int percent)
{
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
        if (*step > percent)
            return *step;
    return -1;
}

int NextZoomOut(int percent)
{
    for (int step : kZoomSteps)
        if (step < percent)
            return step;
    return -1;
}

int PixelsToTwips(int pixels, int zoomPercent, int dpi)
{
    // 144000 is 1440 twips per inch times 100 percent. At 100% and 96 dpi, 96 pixels give 96 *
    // 144000 / 9600 = 1440 twips.
    const std::int64_t divisor = static_cast<std::int64_t>(zoomPercent) * dpi;
    if (divisor == 0)
        return 0;
    return ClampToInt(static_cast<std::int64_t>(pixels) * 144000 / divisor);
}

int TwipsToPixels(int twips, int zoomPercent, int dpi)
{
    return ClampToInt(static_cast<std::int64_t>(twips) * dpi * zoomPercent / 144000);
}

int ZoomDialogIndex(int fitMode, int percent)
{
    if (fitMode != 0)
        return fitMode + 4;
    for (std::size_t i = 0; i < kZoomPresets.size(); ++i)
        if (kZoomPresets[i] == percent)
            return static_cast<int>(i);
    return 8;
}

SZoomChoice ZoomDialogChoice(int index, int customPercent, int openingPercent)
{
    if (index >= 0 && index < static_cast<int>(kZoomPresets.size()))
        return {0, kZoomPresets[static_cast<std::size_t>(index)]};
    // Undoes the offset of ZoomDialogIndex: fit mode 2 opens on index 6 and comes back as 2. Any
    // index not handled here or above, even -1, counts as Custom.
    if (index >= 5 && index <= 7)
        return {index - 4, openingPercent};
    return {0, customPercent};
}

bool ReadZoomPercentText(const std::string& text, int& percent, std::string& message)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    const std::size_t digits = pos;
    std::int64_t value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        // Stops accumulating at six digits so that a long number cannot overflow. The remaining
        // digits are still consumed, and the value is already large enough to fail the range
        // check.
        if (value < 100000)
            value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    const bool hasDigits = pos != digits;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    // A lone sign, blank text or "12.5" ends here, whereas "-50" parses and fails the range check
    // instead. Both failures leave percent unchanged.
    if (!hasDigits || pos != text.size()) {
        message = "Enter an integer.";
        return false;
    }
    if (negative)
        value = -value;
    if (value < 10 || value > 999) {
        message = "Enter an integer between 10 and 999.";
        return false;
    }
    percent = static_cast<int>(value);
    return true;
}

// Equal groups of 0 give 1, a mix of 0 and 1 gives 2, and a single negative group gives 3 or 4
// depending on the side. Other pairs, such as 1 and 1 or two negatives, give 0.
int MatchSelectionOfGroups(int summaryGroup, int taskGroup)
{
    if (summaryGroup == 0 && taskGroup == 0)
        return 1;
    if ((summaryGroup == 0 && taskGroup == 1) || (summaryGroup == 1 && taskGroup == 0))
        return 2;
    if (summaryGroup >= 0 && taskGroup < 0)
        return 3;
    if (summaryGroup < 0 && taskGroup >= 0)
        return 4;
    return 0;
}
