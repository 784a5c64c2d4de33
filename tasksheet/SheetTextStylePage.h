#pragma once

#include "tasksheet/CellFormatValues.h"
#include "tasksheet/ListSelection.h"

#include <string>
#include <utility>
#include <vector>

class CSheetCellStyle;
class CSheetTextFormatDialog;

// What the two pages of the Text Styles dialog share: the style policy whose categories the
// page lists (0 critical path, 1 flags, 2 progress, 3 outline level), the list of those
// categories' titles with its selection, and the values the selected categories have in common.
// A page works on its dialog's working copies of the 78 cell styles; without a dialog it writes
// the assertion line and lists nothing.
class CSheetTextStylePage
{
public:
    static constexpr int kPolicyCount = 4;

    explicit CSheetTextStylePage(CSheetTextFormatDialog* sheet) : m_sheet(sheet) {}
    virtual ~CSheetTextStylePage() = default;
    CSheetTextStylePage(const CSheetTextStylePage&) = delete;
    CSheetTextStylePage& operator=(const CSheetTextStylePage&) = delete;

    // The policy the page starts with, set by the caller before the dialog is set up.
    void SetPolicy(int policy) { m_policy = policy; }
    int GetPolicy() const { return m_policy; }
    // Set-up: the page's policy shown.
    void OnInitDialog() { SelectPolicy(m_policy); }
    // A policy's radio button: the list holds the titles of the policy's categories, the first
    // one selected. A policy outside 0-3 writes the assertion line and lists nothing; the page
    // keeps it until the user picks one.
    void SelectPolicy(int policy);
    bool IsPolicyChecked(int policy) const { return policy == m_policy; }
    // The categories listed, in category order, and their titles.
    const std::vector<int>& Categories() const { return m_categories; }
    std::vector<std::string> ListTitles() const;
    // The list's new selection (list positions); the common values follow.
    void OnSelectionChanged(const std::vector<int>& items);
    // "Select All": every item selected, the common values follow.
    void OnSelectAll();
    const CListSelection& Selection() const { return m_selection; }
    // What the selected categories share; mixed where they differ (all mixed with none selected).
    const SCellFormatValues& Values() const { return m_values; }

protected:
    // Writes the page's values into the working copy of every selected category.
    void Apply();
    // The values the page writes: its own part of Values(), the rest mixed.
    virtual SCellFormatValues ValuesToWrite() const = 0;
    // A choice: the value shown, then written into the selected categories.
    template <class T>
    void Choose(T SCellFormatValues::*value, T chosen)
    {
        m_values.*value = std::move(chosen);
        Apply();
    }

    SCellFormatValues m_values = SCellFormatValues::Mixed();

private:
    void RecomputeValues();

    CSheetTextFormatDialog* m_sheet;
    int m_policy = 0;
    std::vector<int> m_categories;
    CListSelection m_selection;
};
