/*
 * Paints a scrolled window of option lines in a popup and turns wheel turns, pointer motion and
 * clicks into scrolling, highlighting and a callback. Painting and hit testing both count from the
 * same first visible line, which SetHighlight and the wheel move within the range that the options
 * and the line count allow. A click only reports the option's index; hiding the popup is left to
 * the caller of Close.
 */
#include "grid/ui/DropList.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

// The options are held by reference, so the vector must outlive the popup.
CDropList::CDropList(wxWindow* parent, const std::vector<std::string>& options, std::function<void(int)> picked)
    : wxPopupWindow(parent, wxBORDER_SIMPLE), m_options(options), m_picked(std::move(picked))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(parent->GetFont());
    Bind(wxEVT_PAINT, &CDropList::OnPaint, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(type, &CDropList::OnMouse, this);
}

int CDropList::LineHeight() const
{
    // At least 1, because IndexAt divides by it.
    return std::max(GetCharHeight() + 2, 1);
}

void CDropList::Open(const wxRect& field, int lines, int width)
{
    m_lines = std::max(lines, 1);
    SetSize(field.x, field.y + field.height, std::max(width, field.width), m_lines * LineHeight() + 2);
    // Set again after the line count, which decides how far the list must scroll to keep the
    // highlight in view.
    SetHighlight(m_highlight);
    Show();
    Refresh();
}

void CDropList::Close()
{
    Hide();
}

void CDropList::SetHighlight(int index)
{
    int count = static_cast<int>(m_options.size());
    m_highlight = index >= 0 && index < count ? index : -1;
    if (m_highlight >= 0) {
        // With 20 options, 8 lines and top 0, highlighting option 10 gives top 3, so options 3 to
        // 10 show.
        if (m_highlight < m_top)
            m_top = m_highlight;
        else if (m_highlight >= m_top + m_lines)
            m_top = m_highlight - m_lines + 1;
    }
    m_top = std::clamp(m_top, 0, std::max(count - m_lines, 0));
    Refresh();
}

int CDropList::IndexAt(int y) const
{
    int index = m_top + y / LineHeight();
    return index >= 0 && index < static_cast<int>(m_options.size()) ? index : -1;
}

void CDropList::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    dc.SetFont(GetFont());
    int height = LineHeight();
    wxSize size = GetClientSize();
    for (int line = 0; line < m_lines; ++line) {
        int index = m_top + line;
        if (index >= static_cast<int>(m_options.size()))
            break;
        wxRect row(0, line * height, size.x, height);
        bool highlighted = index == m_highlight;
        if (highlighted) {
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(row);
        }
        dc.SetTextForeground(wxSystemSettings::GetColour(highlighted ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawText(wxString::FromUTF8(m_options[static_cast<size_t>(index)]), row.x + 2, row.y + 1);
    }
}

void CDropList::OnMouse(wxMouseEvent& event)
{
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        int count = static_cast<int>(m_options.size());
        // One full notch up moves the top back three lines; the clamp stops it at either end.
        m_top = std::clamp(m_top - event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1) * 3, 0,
                           std::max(count - m_lines, 0));
        Refresh();
        return;
    }
    int index = IndexAt(event.GetY());
    if (event.GetEventType() == wxEVT_MOTION) {
        if (index >= 0 && index != m_highlight) {
            m_highlight = index;
            Refresh();
        }
        return;
    }
    if (index >= 0 && m_picked)
        m_picked(index);
}
