#pragma once

#include "grid/GridDefs.h"
#include "platform/InPlaceEditors.h"
#include "platform/Window.h"

#include <string>
#include <string_view>

// What the in-place editors decide, apart from their windows: how an editor opens with its
// first character, which keys end it, the text it reports, how it grows while text is typed,
// and how it reports its end to its owner. The toolkit's editors call these; tests call them
// without windows.

// What an editor does with the character it was opened with.
enum class EditorStart {
    CaretAtEnd,        // nothing selected, the caret after the text
    SelectAll,         // the whole text selected
    SelectAllAndType,  // the whole text selected and the character typed over it
};

// The text editor: VK_LBUTTON or VK_RETURN put the caret at the end; Tab and Page Up to Down
// (33-40) select all; any other value selects all and is typed.
EditorStart EditStartFor(unsigned firstChar);
// The message a typed character travels in: kMsgImeChar above 127, else kMsgChar.
unsigned TypedCharMessage(unsigned character);

// What a key does in the text editor.
enum class EditKey {
    Keep,    // the editor handles it (moves the caret, inserts)
    End,     // the key ends the edit and is reported
    Cancel,  // the initial text is put back; the edit ends with VK_ESCAPE
};
// Page Up, Page Down, Up and Down end the edit when the editor exits on arrows (single-line) or
// Ctrl is held; Left, Right, Home and End always stay.
EditKey EditKeyDown(unsigned key, bool exitOnArrows, bool ctrl);
// Tab and Return end the edit unless the editor wants returns; Escape cancels.
EditKey EditChar(unsigned character, bool wantReturn);

// The text a text editor reports: every tab becomes a blank.
std::string EditFinalText(std::string text);
// Whether the key that ended an edit is sent on to the owner as kMsgKeyDown (Tab, Return, Up,
// Down; not Page Up, Page Down or Escape).
bool IsReSentKey(unsigned key);

// The right edge a single-line editor grows to when its text (with two blanks appended) is
// `textWidth` wide: left + that width when wider than the editor, never beyond the parent's
// client right edge.
int GrownEditRight(const tvplatform::EditorRect& rect, int textWidth, int parentRight);
// The bottom edge a multi-line editor grows to when its text (with "XXXXX" appended) wraps to
// `wrappedHeight`: one line lower when taller than the editor, never below the parent's client
// bottom.
int GrownEditBottom(const tvplatform::EditorRect& rect, int wrappedHeight, int lineHeight, int parentBottom);

// The record an editor ends with: its window and control id, GRN_ENDEDIT, the cell, mask
// GRI_TEXT | GRI_DATA, the key that ended the edit as data and the final text.
GridDispInfo MakeEndEditRecord(tvplatform::WindowHandle editor, unsigned id, int row, int col, unsigned key,
                               const std::string& text);
// Sends the record to the owner and then re-sends the ending key as kMsgKeyDown (lParam 0) when
// it is one that travels on. An owner that no longer exists gets nothing; one destroyed while
// it handles the record gets no key.
void ReportEditEnd(tvplatform::WindowHandle owner, tvplatform::WindowHandle editor, unsigned id, int row, int col,
                   unsigned key, const std::string& text);
