#pragma once

#include "tasksheet/GanttBarStyleValues.h"

#include <string>
#include <vector>

class CGanttBarFormatDialog;

// The "Bar Styles" page of the Bar Styles dialog without the toolkit: the group of style
// categories ("Based on:", one per bar policy), the group's categories in a list of several
// selections, and the eleven bar-style values of the selected categories, written into the
// sheet's working copies of their bar styles. Categories of other groups are never touched.
class CGanttBarStylePage
{
public:
    static constexpr int kGroupCount = 4;

    explicit CGanttBarStylePage(CGanttBarFormatDialog& sheet) : m_sheet(sheet) {}
    CGanttBarStylePage(const CGanttBarStylePage&) = delete;
    CGanttBarStylePage& operator=(const CGanttBarStylePage&) = delete;

    // The page is shown for the first time: the group of the sheet's bar policy is checked and
    // listed. A policy outside 0-3 (read from a file) checks no group and lists nothing.
    void Open();
    bool IsOpen() const { return m_open; }

    // A click on a group's radio (0 critical path, 1 flags, 2 progress, 3 level): its
    // categories listed, the first selected and shown.
    void OnGroupChanged(int group);
    // The checked group; -1 when none is.
    int Group() const { return m_group; }
    // The listed category titles; item i shows category FirstCategory() + i.
    const std::vector<std::string>& Items() const { return m_items; }
    int FirstCategory() const;

    // The list's selection changed (a flag per item): the selected categories' values shown.
    void SetSelection(std::vector<bool> selected);
    const std::vector<bool>& Selection() const { return m_selected; }
    // "Select All": every item selected and shown.
    void SelectAll();

    const SGanttBarStyleValues& Values() const { return m_values; }
    // "Remove from Legend" is three-state while the selection disagrees on it.
    bool IsRemoveThreeState() const { return m_removeThreeState; }

    // A final choice in a list or a colour picker: the values the controls show (mixed where a
    // list shows none, the picker the mixed colour) become the page's; every selected
    // category takes each value that is not mixed.
    void Change(const SGanttBarStyleValues& read);
    // A click on "Remove from Legend" that left the box in the state (0, 1; 2 indeterminate
    // writes nothing): every selected category takes it, nothing else, and the box is
    // two-state from then on.
    void OnRemoveFromLegendClicked(int state);

private:
    // The first selected category gives the values; each further one that differs makes that
    // value mixed. Nothing selected: the values stay as they are.
    void Load();

    CGanttBarFormatDialog& m_sheet;
    bool m_open = false;
    int m_group = -1;
    std::vector<std::string> m_items;
    std::vector<bool> m_selected;
    SGanttBarStyleValues m_values;
    bool m_removeThreeState = false;
};
