#pragma once

#include "platform/InPlaceEditors.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the in-place list (a combo with an option list, whose edit part completes typed text)
// decides, apart from its windows.

// The most lines a dropped list shows.
constexpr int kListMostLines = 10;
// The widest a dropped list gets, in pixels.
constexpr int kListMostDropWidth = 600;

// The lines the list shows: the number of options, at most ten.
int ListVisibleLines(std::size_t optionCount);
// The list's rectangle: the cell's, grown below by lines × the cell's height and a horizontal
// scroll bar's height.
tvplatform::EditorRect ListRect(const tvplatform::EditorRect& cell, int lines, int scrollBarHeight);
// The dropped width: the widest option's text plus a vertical scroll bar's width, plus the
// width of "0"; at most 600 pixels.
int ListDropWidth(const std::vector<int>& optionWidths, int scrollBarWidth, int zeroWidth);

// Whether the list drops down as it opens: always in the list-only style; in the editable
// style when Alt is held and the first character is Up or Down.
bool ListDropsAtStart(unsigned comboStyle, unsigned firstChar, bool altDown);
// What the editable style's edit part does with the first character: VK_LBUTTON and
// VK_RETURN put the caret after the text, Page Up to Down (33-40) select all, any other value
// selects all and is typed.
enum class ListStart { CaretAtEnd, SelectAll, SelectAllAndType };
ListStart ListStartFor(unsigned firstChar);

// The option selected as the list opens: the first that begins with the text, ignoring case;
// -1 when none does (the text then becomes the editable style's text).
int ListInitialSelection(const std::vector<std::string>& options, std::string_view text);
// The option an edit part completes typed text to: the first that begins with the text,
// ignoring case, searched from the second option on and wrapping round, so that the first
// option is tried last; -1 when none does.
int ListCompletion(const std::vector<std::string>& options, std::string_view typed);
// Whether a typed character asks for completion: a blank or a code of '0' or above.
bool ListCompletes(unsigned character);

// The text a list reports: its text with leading white space removed.
std::string ListFinalText(std::string_view text);
// The option Escape restores in the list-only style: the one whose text (leading white space
// removed) equals the initial text exactly; -1 when none does.
int ListRestoredSelection(const std::vector<std::string>& options, std::string_view initial);
// Whether a key pressed in the edit part ends the edit (Page Up, Page Down and the arrows,
// with Ctrl held or the list closed).
bool ComboEditKeyEnds(unsigned key, bool ctrl, bool dropped);
