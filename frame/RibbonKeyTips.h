#pragma once

#include <wx/ribbon/bar.h>

#include <functional>
#include <vector>

class wxPopupWindow;

// The ribbon bar of the main frame: the toolkit's bar that also tells where each page's tab is,
// so that key tips can stand under the tabs.
class CKeyTipRibbonBar : public wxRibbonBar
{
public:
    using wxRibbonBar::wxRibbonBar;
    // The tab of a page in the bar's client coordinates; empty when the page is hidden.
    wxRect GetTabRect(size_t page) const;
    // Lays the tabs out again after pages were shown or hidden. Every page was realised once
    // when the bar was built, so this is all a shown context page needs: realising the whole
    // bar again would lay out every shown page's panels anew.
    void RecalculateShownTabs();
};

// The ribbon's key tips: Alt pressed shows the letter of the File tab and of every shown page
// under its tab; that letter, with or without Alt, opens the File menu or selects the page and
// hides the tips. Escape or any other key hides them; Alt with a tip's letter works at any time.
class CRibbonKeyTips
{
public:
    // The ribbon's page 0 is the File tab; pages 1.. follow the ribbon's categories in order.
    explicit CRibbonKeyTips(CKeyTipRibbonBar& ribbon);
    ~CRibbonKeyTips();

    // The frame hands every key it sees first to this; true when the key was a key tip's (the
    // page is selected or the File menu asked for) or Alt itself.
    bool HandleKey(int keyCode, bool alt, bool otherModifiers);
    bool IsShowing() const { return !m_popups.empty(); }
    void Hide();

    // The page a letter selects among the shown pages (page 0 the File tab), -1 for none.
    int FindPage(int keyCode) const;
    // Called with the chosen page: the File tab opens its menu, another page becomes active.
    void SetOnChoose(std::function<void(int page)> choose) { m_choose = std::move(choose); }

private:
    void Show();
    char KeyTipOfPage(size_t page) const;

    CKeyTipRibbonBar& m_ribbon;
    std::vector<wxPopupWindow*> m_popups;
    std::function<void(int)> m_choose;
};
