/*
 * Keeps a pen style and width beside a choice list and maps between that pair and a list entry in
 * both directions. The pair is what counts: ShowLine derives the selection from it, and a user's
 * choice overwrites it.
 */
#include "platform/ui/LinePicker.h"

const CLinePicker::SLine CLinePicker::kLines[kLineCount] = {
    {kPenSolid, 0, "Thin"},      {kPenSolid, 30, "Medium"},   {kPenSolid, 40, "Thick"},
    {kPenDot, 0, "Thin Dot"},    {kPenDash, 0, "Thin Dash"}, {kPenDashDot, 0, "Thin Dash-Dot"},
};

CLinePicker::CLinePicker(wxWindow* parent, wxWindowID id, const std::string& automaticText)
    : wxChoice(parent, id), m_withAutomatic(!automaticText.empty())
{
    if (m_withAutomatic)
        Append(wxString::FromUTF8(automaticText));
    for (const SLine& line : kLines)
        Append(line.name);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        const int index = GetSelection() - (m_withAutomatic ? 1 : 0);
        if (index < 0) {
            m_style = kPenNull;
            m_width = 0;
        } else if (index < kLineCount) {
            m_style = kLines[index].style;
            m_width = kLines[index].width;
        }
        event.Skip();
    });
    ShowLine();
}

int CLinePicker::FindLine(int style, int width, bool withAutomatic)
{
    // The width is not compared here. Without the automatic entry this style matches no line and
    // gives -2.
    if (style == kPenNull && withAutomatic)
        return -3;
    for (int i = 0; i < kLineCount; ++i)
        if (kLines[i].style == style && kLines[i].width == width)
            return i;
    return -2;
}

void CLinePicker::SetLine(int style, int width)
{
    m_style = style;
    m_width = width;
    ShowLine();
}

void CLinePicker::ShowLine()
{
    const int found = FindLine(m_style, m_width, m_withAutomatic);
    if (found == -3)
        SetSelection(0);
    else if (found >= 0)
        SetSelection(found + (m_withAutomatic ? 1 : 0));
    else
        SetSelection(wxNOT_FOUND);
}
