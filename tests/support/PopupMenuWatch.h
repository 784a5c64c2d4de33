#pragma once

// Pop-up menus in window tests: a menu that a window opens (a right click, a ribbon drop-down)
// runs its own modal loop; the watch notes what the menu offers, chooses an item as a click would
// choose it and closes the menu as a user would, so that the test goes on.
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tvtest {

class PopupMenuWatch
{
public:
    // Watches the menus the window opens; the first one's item labelled `choose` (none when
    // empty) is chosen.
    explicit PopupMenuWatch(wxWindow& window, std::string choose = {}) : m_window(window), m_choose(std::move(choose))
    {
        m_window.Bind(wxEVT_MENU_OPEN, &PopupMenuWatch::OnOpen, this);
    }
    ~PopupMenuWatch() { m_window.Unbind(wxEVT_MENU_OPEN, &PopupMenuWatch::OnOpen, this); }
    PopupMenuWatch(const PopupMenuWatch&) = delete;
    PopupMenuWatch& operator=(const PopupMenuWatch&) = delete;

    bool Opened() const { return m_opened; }
    // The first menu's command items (no separators, no submenus): label and whether enabled.
    const std::vector<std::pair<std::string, bool>>& Items() const { return m_items; }

private:
    // Runs a function once, a while from now, also inside the menu's modal loop.
    class Later : public wxTimer
    {
    public:
        Later(int milliseconds, std::function<void()> work) : m_work(std::move(work)) { StartOnce(milliseconds); }
        void Notify() override { m_work(); }

    private:
        std::function<void()> m_work;
    };

    void OnOpen(wxMenuEvent& event)
    {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        if (!menu || m_opened)
            return;
        m_opened = true;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator() && !item->IsSubMenu())
                m_items.emplace_back(item->GetItemLabelText().utf8_string(), item->IsEnabled());
        if (!m_choose.empty())
            menu->SendEvent(menu->FindItem(m_choose));
        // Escape, then a click outside the menu when the key did not arrive.
        m_closed = false;
        menu->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& closed) {
            closed.Skip();
            m_closed = true;
        });
        m_timers.push_back(std::make_unique<Later>(150, [this] {
            if (!m_closed)
                wxUIActionSimulator().Char(WXK_ESCAPE);
        }));
        m_timers.push_back(std::make_unique<Later>(1500, [this] {
            if (m_closed)
                return;
            wxUIActionSimulator mouse;
            mouse.MouseMove(1, wxGetDisplaySize().y - 2);
            mouse.MouseClick();
        }));
    }

    wxWindow& m_window;
    std::string m_choose;
    bool m_opened = false;
    bool m_closed = true;
    std::vector<std::pair<std::string, bool>> m_items;
    std::vector<std::unique_ptr<Later>> m_timers;
};

} // namespace tvtest
