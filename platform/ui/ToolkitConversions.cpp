/*
 * Translates keys and fonts between the toolkit's terms and the program's own. The functions hold
 * no state, and the record WindowFont returns can be passed straight to ToolkitFont.
 */
#include "platform/ui/ToolkitConversions.h"

#include <wx/defs.h>

#include <cstdlib>

namespace tvplatform {

unsigned VirtualKeyFromToolkit(int wxKey)
{
    switch (wxKey) {
    case WXK_PAGEUP: return kVkPageUp;
    case WXK_PAGEDOWN: return kVkPageDown;
    case WXK_HOME: return kVkHome;
    case WXK_END: return kVkEnd;
    case WXK_LEFT: return kVkLeft;
    case WXK_UP: return kVkUp;
    case WXK_RIGHT: return kVkRight;
    case WXK_DOWN: return kVkDown;
    case WXK_SHIFT: return kVkShift;
    case WXK_CONTROL: return kVkControl;
    case WXK_ALT: return kVkMenu;
    case WXK_TAB: return kVkTab;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return kVkReturn;
    case WXK_ESCAPE: return kVkEscape;
    case WXK_DELETE: return kVkDelete;
    case WXK_BACK: return kVkBack;
    case WXK_SPACE: return kVkSpace;
    case WXK_F2: return kVkF2;
    case WXK_F4: return kVkF4;
    // Keys without a case above keep their code; only a to z change, so 'a' (97) becomes 97 - 32 =
    // 65, 'A'.
    default: return wxKey >= 'a' && wxKey <= 'z' ? static_cast<unsigned>(wxKey - 32) : static_cast<unsigned>(wxKey);
    }
}

wxFont ToolkitFont(const LogFontRecord& record)
{
    // The sign of the height is ignored, so -16 and 16 both ask for 16 pixels; 0 falls back to 12.
    int pixels = std::abs(record.height);
    wxFontInfo info(wxSize(0, pixels > 0 ? pixels : 12));
    std::string face = record.FaceName();
    if (!face.empty())
        info.FaceName(wxString::FromUTF8(face));
    info.Bold(record.weight >= 600).Italic(record.italic != 0).Underlined(record.underline != 0);
    info.Strikethrough(record.strikeOut != 0);
    return wxFont(info);
}

std::optional<LogFontRecord> WindowFont(WindowHandle window)
{
    // The message's result is the address of the window's Font, or 0. The record is copied out, so
    // the caller holds no pointer into it.
    auto* font = reinterpret_cast<const Font*>(SendWindowMessage(window, kMsgGetFont, 0, 0));
    if (!font)
        return std::nullopt;
    return font->Record();
}

} // namespace tvplatform
