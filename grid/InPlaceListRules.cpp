/*
 * Holds the in-place list's decisions as functions of plain values: its size, how it opens, which
 * option matches a text and which keys end the edit. Searches answer with an index into the
 * options or -1.
 */
#include "grid/InPlaceListRules.h"

#include "platform/Window.h"
#include "values/Utf8.h"

#include <algorithm>

using namespace tvplatform;

int ListVisibleLines(std::size_t optionCount)
{
    return static_cast<int>(std::min<std::size_t>(optionCount, kListMostLines));
}

EditorRect ListRect(const EditorRect& cell, int lines, int scrollBarHeight)
{
    EditorRect rect = cell;
    // A cell 20 high with 10 lines and a bar of 17 grows by 217 below its own bottom.
    rect.bottom += lines * (cell.bottom - cell.top) + scrollBarHeight;
    return rect;
}

int ListDropWidth(const std::vector<int>& optionWidths, int scrollBarWidth, int zeroWidth)
{
    // Without options the width is zeroWidth alone, still subject to the cap.
    int widest = 0;
    for (int width : optionWidths)
        widest = std::max(widest, width + scrollBarWidth);
    return std::min(widest + zeroWidth, kListMostDropWidth);
}

bool ListDropsAtStart(unsigned comboStyle, unsigned firstChar, bool altDown)
{
    if (comboStyle == kComboDropDownList)
        return true;
    return altDown && (firstChar == kVkUp || firstChar == kVkDown);
}

ListStart ListStartFor(unsigned firstChar)
{
    if (firstChar == kVkLButton || firstChar == kVkReturn)
        return ListStart::CaretAtEnd;
    // Tab is not in this range, so unlike in the text editor it falls to the last case.
    if (firstChar >= kVkPageUp && firstChar <= kVkDown)
        return ListStart::SelectAll;
    return ListStart::SelectAllAndType;
}

int ListInitialSelection(const std::vector<std::string>& options, std::string_view text)
{
    for (std::size_t i = 0; i < options.size(); ++i)
        if (StartsWithNoCase(options[i], text))
            return static_cast<int>(i);
    return -1;
}

int ListCompletion(const std::vector<std::string>& options, std::string_view typed)
{
    std::size_t count = options.size();
    // Three options are tried in the order 1, 2, 0. An empty list never enters the loop, so there
    // is no division by zero.
    for (std::size_t step = 1; step <= count; ++step) {
        std::size_t i = step % count;
        if (StartsWithNoCase(options[i], typed))
            return static_cast<int>(i);
    }
    return -1;
}

bool ListCompletes(unsigned character)
{
    // Backspace (8) lies below '0', so deleting a character asks for no completion.
    return character == ' ' || character >= '0';
}

std::string ListFinalText(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

int ListRestoredSelection(const std::vector<std::string>& options, std::string_view initial)
{
    // Only the options are trimmed here; the initial text must already be without leading white
    // space to match.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (ListFinalText(options[i]) == initial)
            return static_cast<int>(i);
    return -1;
}

bool ComboEditKeyEnds(unsigned key, bool ctrl, bool dropped)
{
    bool paging = key == kVkPageUp || key == kVkPageDown || (key >= kVkLeft && key <= kVkDown);
    return paging && (ctrl || !dropped);
}
