/*
 * Finds a picture for a command's button, first in the desktop theme and then by drawing one.
 * CommandBitmap asks CommandIconName for a theme icon name and takes the themed picture if it
 * comes in the requested size. Failing that, it reduces the label to one character and looks for a
 * tile under character, size and colour, drawing and storing one on a miss. The tile cache has no
 * lock, so calls belong on the GUI thread.
 */
#include "frame/RibbonArtwork.h"

#include "platform/CommandIds.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <tuple>

namespace {

// The first letter or digit of a label, upper case; NUL when it has none.
char TileLetter(const std::string& label)
{
    // Leading punctuation is skipped, so "&Down" gives 'D'. The casts keep bytes above 0x7F from
    // reaching the character functions as negative values, which would be undefined.
    for (const char c : label)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return '\0';
}

// A rounded tile with a letter (nothing for NUL).
wxBitmap LetterTile(char letter, int size, const wxColour& colour)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    // The background must be the same white that the mask below is made from; this is what makes
    // the corners outside the rounded tile transparent.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(colour.ChangeLightness(70)));
    dc.SetBrush(wxBrush(colour));
    // The one-pixel inset keeps the outline inside the bitmap: for size 32 the tile is 30 by 30 at
    // (1, 1), with a corner radius of about 5.3.
    dc.DrawRoundedRectangle(1, 1, size - 2, size - 2, size / 6.0);
    if (letter != '\0') {
        wxFont font(wxFontInfo(static_cast<double>(size) * 0.42).Bold().Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        const wxString text(1, wxUniChar(letter));
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, (size - extent.x) / 2, (size - extent.y) / 2);
    }
    // The bitmap has to leave the DC before a mask is made from it. The bitmap then owns the mask,
    // so nothing here deletes it.
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

} // namespace

const char* CommandIconName(int command)
{
    static const std::map<int, const char*> names = {
        {ID_FILE_NEW, "document-new"},
        {ID_FILE_OPEN, "document-open"},
        {ID_FILE_CLOSE, "window-close"},
        {ID_FILE_SAVE, "document-save"},
        {ID_FILE_SAVE_AS, "document-save-as"},
        {ID_FILE_PAGE_SETUP, "document-page-setup"},
        {ID_FILE_PRINT, "document-print"},
        {ID_FILE_PRINT_PREVIEW, "document-print-preview"},
        {ID_EDIT_UNDO, "edit-undo"},
        {ID_EDIT_REDO, "edit-redo"},
        {ID_EDIT_CUT, "edit-cut"},
        {ID_EDIT_COPY, "edit-copy"},
        {ID_EDIT_PASTE_BEFORE, "edit-paste"},
        {ID_EDIT_PASTE_AFTER, "edit-paste"},
        {ID_EDIT_PASTE_CHILD, "edit-paste"},
        {ID_EDIT_DELETE_TASK, "edit-delete"},
        {ID_EDIT_FIND, "edit-find"},
        {ID_SELECT_ALL, "edit-select-all"},
        {ID_VIEW_ZOOMIN, "zoom-in"},
        {ID_VIEW_ZOOMOUT, "zoom-out"},
        {ID_VIEW_ZOOM, "zoom-fit-best"},
        {ID_EDIT_GOTO, "go-jump"},
        {ID_OUTLINE_INDENT, "format-indent-more"},
        {ID_OUTLINE_OUTDENT, "format-indent-less"},
        {ID_PALIGN_LEFTORTOP, "format-justify-left"},
        {ID_PALIGN_CENTER, "format-justify-center"},
        {ID_PALIGN_BOTTOMORRIGHT, "format-justify-right"},
        {ID_VIEW_FULLSCREEN, "view-fullscreen"},
        {ID_TOOLS_OPTIONS, "preferences-system"},
        {ID_TOOLS_CALENDAR, "x-office-calendar"},
        {ID_CALCULATE_LINKED_PROJECT, "view-refresh"},
        {ID_MORE_FILTERS, "view-filter"},
        {ID_EDIT_TASKINFO, "document-properties"},
        {ID_HELP_FINDER, "help-browser"},
        {ID_APP_ABOUT, "help-about"},
        {ID_APP_EXIT, "application-exit"},
        {ID_TOOLS_BASELINE, "document-revert"},
        {ID_FILE_SAVEAS_PICTURE, "image-x-generic"},
        {ID_COPYPICTURE, "image-x-generic"},
        {ID_OUTLINE_COLLAPSE, "list-remove"},
        {ID_OUTLINE_EXPAND, "list-add"},
        {ID_EDIT_LINK, "insert-link"},
    };
    const auto found = names.find(command);
    return found == names.end() ? nullptr : found->second;
}

wxBitmap CommandBitmap(int command, const std::string& label, int size, const wxColour& colour)
{
    if (const char* name = CommandIconName(command)) {
        const wxBitmap themed = wxArtProvider::GetBitmap(name, wxART_TOOLBAR, wxSize(size, size));
        // A theme may lack the icon or supply it in another size; either case falls through to the
        // drawn tile, so button pictures keep the size asked for.
        if (themed.IsOk() && themed.GetWidth() == size && themed.GetHeight() == size)
            return themed;
    }
    // Many commands share a letter: each tile is drawn once per size and colour. The cache lives
    // as long as the process, so no bitmap outlives the toolkit's shutdown by being destroyed.
    static auto* tiles = new std::map<std::tuple<char, int, std::uint32_t>, wxBitmap>();
    // A label without a letter or digit is cached too, under NUL, as a plain tile.
    const auto key = std::make_tuple(TileLetter(label), size, static_cast<std::uint32_t>(colour.GetRGBA()));
    auto found = tiles->find(key);
    if (found == tiles->end())
        found = tiles->emplace(key, LetterTile(std::get<0>(key), size, colour)).first;
    // The copy shares its pixel data with the cached tile, as wxBitmap is reference counted.
    return found->second;
}
