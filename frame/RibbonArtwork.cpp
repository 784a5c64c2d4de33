#include "frame/RibbonArtwork.h"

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
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(colour.ChangeLightness(70)));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRoundedRectangle(1, 1, size - 2, size - 2, size / 6.0);
    if (letter != '\0') {
        wxFont font(wxFontInfo(static_cast<double>(size) * 0.42).Bold().Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        const wxString text(1, wxUniChar(letter));
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, (size - extent.x) / 2, (size - extent.y) / 2);
    }
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

} // namespace

const char* CommandIconName(int command)
{
    static const std::map<int, const char*> names = {
        {57600, "document-new"},       {57601, "document-open"},       {57602, "window-close"},
        {57603, "document-save"},      {57604, "document-save-as"},    {57605, "document-page-setup"},
        {57607, "document-print"},     {57609, "document-print-preview"}, {57643, "edit-undo"},
        {57644, "edit-redo"},          {57635, "edit-cut"},            {57634, "edit-copy"},
        {32789, "edit-paste"},         {32790, "edit-paste"},          {32791, "edit-paste"},
        {32792, "edit-delete"},        {57636, "edit-find"},           {32771, "edit-select-all"},
        {32962, "zoom-in"},            {32963, "zoom-out"},            {32786, "zoom-fit-best"},
        {32965, "go-jump"},            {32942, "format-indent-more"},  {32943, "format-indent-less"},
        {32926, "format-justify-left"}, {32927, "format-justify-center"}, {32928, "format-justify-right"},
        {33124, "view-fullscreen"},    {223, "preferences-system"},    {32972, "x-office-calendar"},
        {33137, "view-refresh"},       {33213, "view-filter"},         {32949, "document-properties"},
        {57667, "help-browser"},       {57664, "help-about"},          {57665, "application-exit"},
        {33166, "document-revert"},    {33022, "image-x-generic"},     {32918, "image-x-generic"},
        {32910, "list-remove"},        {32911, "list-add"},            {32905, "insert-link"},
    };
    const auto found = names.find(command);
    return found == names.end() ? nullptr : found->second;
}

wxBitmap CommandBitmap(int command, const std::string& label, int size, const wxColour& colour)
{
    if (const char* name = CommandIconName(command)) {
        const wxBitmap themed = wxArtProvider::GetBitmap(name, wxART_TOOLBAR, wxSize(size, size));
        if (themed.IsOk() && themed.GetWidth() == size && themed.GetHeight() == size)
            return themed;
    }
    // Many commands share a letter: each tile is drawn once per size and colour. The cache lives
    // as long as the process, so no bitmap outlives the toolkit's shutdown by being destroyed.
    static auto* tiles = new std::map<std::tuple<char, int, std::uint32_t>, wxBitmap>();
    const auto key = std::make_tuple(TileLetter(label), size, static_cast<std::uint32_t>(colour.GetRGBA()));
    auto found = tiles->find(key);
    if (found == tiles->end())
        found = tiles->emplace(key, LetterTile(std::get<0>(key), size, colour)).first;
    return found->second;
}
