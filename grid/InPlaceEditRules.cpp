/*
 * Holds the text editor's decisions as functions of their arguments, so the editor window only has
 * to carry them out. Keys and characters map to an action, sizes map to a new edge, and the end of
 * an edit becomes a record sent to the owner. Only ReportEditEnd touches windows.
 */
#include "grid/InPlaceEditRules.h"

#include <algorithm>

using namespace tvplatform;

EditorStart EditStartFor(unsigned firstChar)
{
    if (firstChar == kVkLButton || firstChar == kVkReturn)
        return EditorStart::CaretAtEnd;
    if (firstChar == kVkTab || (firstChar >= kVkPageUp && firstChar <= kVkDown))
        return EditorStart::SelectAll;
    return EditorStart::SelectAllAndType;
}

unsigned TypedCharMessage(unsigned character)
{
    return character > 127 ? kMsgImeChar : kMsgChar;
}

EditKey EditKeyDown(unsigned key, bool exitOnArrows, bool ctrl)
{
    switch (key) {
    case kVkPageUp:
    case kVkPageDown:
    case kVkUp:
    case kVkDown:
        return exitOnArrows || ctrl ? EditKey::End : EditKey::Keep;
    default:
        return EditKey::Keep;
    }
}

EditKey EditChar(unsigned character, bool wantReturn)
{
    // wantReturn keeps Tab as well as Return in the editor.
    if ((character == kVkTab || character == kVkReturn) && !wantReturn)
        return EditKey::End;
    if (character == kVkEscape)
        return EditKey::Cancel;
    return EditKey::Keep;
}

std::string EditFinalText(std::string text)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

bool IsReSentKey(unsigned key)
{
    return key == kVkTab || key == kVkReturn || key == kVkUp || key == kVkDown;
}

int GrownEditRight(const EditorRect& rect, int textWidth, int parentRight)
{
    if (textWidth <= rect.right - rect.left)
        return rect.right;
    // With left 10, right 60, a text 80 wide and a parent edge at 75, the new edge is 75. The
    // outer max keeps an editor that already passes the parent's edge from shrinking.
    return std::max(rect.right, std::min(rect.left + textWidth, parentRight));
}

int GrownEditBottom(const EditorRect& rect, int wrappedHeight, int lineHeight, int parentBottom)
{
    if (wrappedHeight <= rect.bottom - rect.top)
        return rect.bottom;
    // Growth is one line per call, however many lines the text needs.
    return std::max(rect.bottom, std::min(rect.bottom + lineHeight, parentBottom));
}

GridDispInfo MakeEndEditRecord(WindowHandle editor, unsigned id, int row, int col, unsigned key, const std::string& text)
{
    GridDispInfo info;
    info.hdr = NotifyHeader{editor, id, GRN_ENDEDIT};
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GRI_TEXT | GRI_DATA;
    info.item.state = 0;
    info.item.format = 0;
    info.item.image = 0;
    info.item.data = key;
    info.item.text = text;
    return info;
}

void ReportEditEnd(WindowHandle owner, WindowHandle editor, unsigned id, int row, int col, unsigned key,
                   const std::string& text)
{
    if (!IsWindowHandle(owner))
        return;
    GridDispInfo info = MakeEndEditRecord(editor, id, row, col, key, text);
    // The record lives on this stack frame, so the owner must copy what it wants to keep before
    // the message returns.
    SendWindowMessage(owner, kMsgNotify, id, reinterpret_cast<LParam>(&info));
    if (IsReSentKey(key) && IsWindowHandle(owner))
        SendWindowMessage(owner, kMsgKeyDown, key, 0);
}
