#pragma once

#include <wx/choice.h>

#include <string>

// The line chooser of the format dialogs: a pen style (0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 none) and a width in twips, offered as the automatic entry (style 5,
// width 0; "None" where the dialog names it so) and six lines. A line that is none of them is
// kept and shown without a selection until another is chosen.
class CLinePicker : public wxChoice
{
public:
    static constexpr int kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenNull = 5;
    static constexpr int kLineCount = 6;
    struct SLine
    {
        int style;
        int width; // twips
        const char* name;
    };
    static const SLine kLines[kLineCount];

    // An empty automatic text leaves the entry out.
    CLinePicker(wxWindow* parent, wxWindowID id, const std::string& automaticText = "Automatic");

    void SetLine(int style, int width);
    int GetLineStyle() const { return m_style; }
    int GetLineWidth() const { return m_width; }
    // The line's entry: -3 the automatic one, a line index, or -2 for a line not offered.
    static int FindLine(int style, int width, bool withAutomatic);

private:
    void ShowLine();

    bool m_withAutomatic;
    int m_style = kPenNull;
    int m_width = 0;
};
