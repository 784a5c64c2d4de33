/*
 * Shows one small popup per visible ribbon tab and turns key presses into page choices. HandleKey
 * drives it: Alt calls Show, another key calls Hide and may then go through FindPage to the
 * chosen-page callback. The list of popups is the whole showing state. The ribbon must outlive the
 * tips, since the popups are its children.
 */
#include "frame/RibbonKeyTips.h"

#include "frame/RibbonLayout.h"

#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cctype>

void CKeyTipRibbonBar::RecalculateShownTabs()
{
    RecalculateTabSizes();
    Refresh();
}

wxRect CKeyTipRibbonBar::GetTabRect(size_t page) const
{
    if (page >= m_pages.GetCount() || !m_pages.Item(page).shown)
        return {};
    return m_pages.Item(page).rect;
}

CRibbonKeyTips::CRibbonKeyTips(CKeyTipRibbonBar& ribbon) : m_ribbon(ribbon) {}

CRibbonKeyTips::~CRibbonKeyTips() { Hide(); }

char CRibbonKeyTips::KeyTipOfPage(size_t page) const
{
    if (page == 0)
        return kFileKeyTip;
    const std::vector<RibbonCategory>& categories = RibbonCategories();
    // Page 1 is categories[0]; page 0 has returned above, so the subtraction can't wrap.
    return page - 1 < categories.size() ? RibbonKeyTip(categories[page - 1]) : '\0';
}

int CRibbonKeyTips::FindPage(int keyCode) const
{
    // The range test comes first because std::isalpha is undefined for wx key codes beyond a
    // character's range.
    if (keyCode <= 0 || keyCode > 0x7F || !std::isalpha(keyCode))
        return -1;
    const char letter = static_cast<char>(std::toupper(keyCode));
    // Several Format pages share a letter, so hidden pages are skipped and the first shown match
    // wins.
    for (size_t page = 0; page < m_ribbon.GetPageCount(); ++page)
        if (m_ribbon.IsPageShown(page) && KeyTipOfPage(page) == letter)
            return static_cast<int>(page);
    return -1;
}

bool CRibbonKeyTips::HandleKey(int keyCode, bool alt, bool otherModifiers)
{
    if (keyCode == WXK_ALT) {
        if (!IsShowing()) // a held key repeats: the tips stay
            Show();
        return true;
    }
    // Read before Hide, which empties the list that IsShowing tests.
    const bool showing = IsShowing();
    Hide();
    if (otherModifiers || !(alt || showing))
        return false;
    // Escape is consumed if it closed tips; otherwise it goes on to the frame.
    if (keyCode == WXK_ESCAPE)
        return showing;
    const int page = FindPage(keyCode);
    if (page < 0)
        return false;
    if (m_choose)
        m_choose(page);
    return true;
}

void CRibbonKeyTips::Show()
{
    Hide();
    for (size_t page = 0; page < m_ribbon.GetPageCount(); ++page) {
        const wxRect tab = m_ribbon.GetTabRect(page);
        const char tip = KeyTipOfPage(page);
        if (tab.IsEmpty() || tip == '\0')
            continue;
        auto* popup = new wxPopupWindow(&m_ribbon, wxBORDER_SIMPLE);
        popup->SetBackgroundColour(wxColour(255, 255, 225));
        auto* label = new wxStaticText(popup, wxID_ANY, wxString(1, wxUniChar(tip)));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(label, 0, wxLEFT | wxRIGHT, 4);
        popup->SetSizerAndFit(sizer);
        // Centred under the tab, overlapping its lower edge.
        const wxSize size = popup->GetSize();
        // A tab at x 100, 60 wide, with a popup 20 wide puts the popup at x 120.
        const wxPoint at(tab.x + (tab.width - size.x) / 2, tab.GetBottom() - size.y / 2);
        popup->Position(m_ribbon.ClientToScreen(at), wxSize(0, 0));
        popup->Show();
        m_popups.push_back(popup);
    }
}

void CRibbonKeyTips::Hide()
{
    for (wxPopupWindow* popup : m_popups)
        popup->Destroy();
    m_popups.clear();
}
