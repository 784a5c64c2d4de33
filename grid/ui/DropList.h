#pragma once

#include <wx/popupwin.h>

#include <functional>
#include <string>
#include <vector>

// The dropped part of an in-place list: a popup below the list's field that shows some lines of
// the options, highlights one and picks one with the mouse. It never takes the keyboard focus,
// so that typing goes on in the field while it is open; the list moves its highlight by key.
class CDropList : public wxPopupWindow
{
public:
    // `picked` runs when the mouse chooses an option.
    CDropList(wxWindow* parent, const std::vector<std::string>& options, std::function<void(int)> picked);

    // Opens below the field's screen rectangle with the given lines and width; closes.
    void Open(const wxRect& field, int lines, int width);
    void Close();
    bool IsOpen() const { return IsShown(); }
    // The highlighted option, -1 when none; setting it scrolls it into view.
    int Highlight() const { return m_highlight; }
    void SetHighlight(int index);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    int LineHeight() const;
    int IndexAt(int y) const;

    const std::vector<std::string>& m_options;
    std::function<void(int)> m_picked;
    int m_lines = 0;
    int m_top = 0;
    int m_highlight = -1;
};
