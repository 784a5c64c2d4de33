#pragma once

#include "tasksheet/SheetTextFillPage.h"
#include "tasksheet/SheetTextFontPage.h"
#include "values/ProjectLocale.h"
#include "viewstyles/SheetCellStyle.h"

#include <array>
#include <string>
#include <vector>

// The Text Styles dialog's state without the toolkit: a Text page and a Fill page over working
// copies of a task sheet's 78 cell styles, with the category titles and the policies' ranges.
// The caller fills the titles, the copies and the pages' policies, runs the dialog and after OK
// reads the copies and the two policies.
class CSheetTextFormatDialog
{
public:
    // The pages in the order of their tabs.
    enum Page : int { kTextPage = 0, kFillPage = 1, kPageCount = 2 };
    static constexpr int kPolicyCount = CSheetTextStylePage::kPolicyCount;

    // Both pages made; the dialog opens on the page last closed on in this run (the Text page
    // the first time).
    CSheetTextFormatDialog();
    CSheetTextFormatDialog(const CSheetTextFormatDialog&) = delete;
    CSheetTextFormatDialog& operator=(const CSheetTextFormatDialog&) = delete;

    int GetStartPage() const { return m_startPage; }
    // The window goes: the pages' policies are copied into the dialog and the page that was
    // active is remembered for the next Text Styles dialog.
    void OnDestroy(int activePage);

    // The categories of a policy: from its range entry to the next one's less one; an empty
    // range for a policy outside 0-3.
    int FirstCategory(int policy) const;
    int EndCategory(int policy) const;
    // The title of a category; empty outside the titles.
    std::string CategoryTitle(int category) const;
    // The working copy of a category; null outside 0-77.
    CSheetCellStyle* CellStyle(int category);

    CSheetTextFillPage m_fillPage{this};
    CSheetTextFontPage m_fontPage{this};
    std::vector<std::string> m_titles;                            // by category
    std::array<CSheetCellStyle, kStyleCategoryCount> m_cellStyles; // working copies, by category
    std::array<int, kPolicyCount + 1> m_ranges{0, 7, 29, 37, kStyleCategoryCount};
    int m_textPolicy = 0;
    int m_fillPolicy = 0;

private:
    // The page the last Text Styles dialog of the run was closed on.
    static int s_lastPage;
    int m_startPage = kTextPage;
};
