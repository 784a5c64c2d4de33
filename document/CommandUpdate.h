#pragma once

#include <string>

// What a command's update handler decides: enabled, checked and, when set, its text. The
// program's toolkit adapter copies it onto the menu item, ribbon button or status pane.
class CCommandUpdate
{
public:
    explicit CCommandUpdate(int id) : m_id(id) {}

    void Enable(bool enabled = true) { m_enabled = enabled; }
    void SetCheck(bool checked = true) { m_checked = checked; }
    void SetText(const std::string& text)
    {
        m_text = text;
        m_textSet = true;
    }
    // The receiver leaves the command to the next one on the route (a view's update that
    // answers only in some states).
    void ContinueRouting() { m_continueRouting = true; }

    int m_id;
    bool m_enabled = false;
    bool m_checked = false;
    bool m_textSet = false;
    std::string m_text;
    bool m_continueRouting = false;
};
