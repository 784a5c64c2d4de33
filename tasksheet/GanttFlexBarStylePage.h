#pragma once

#include "tasksheet/GanttBarStyleValues.h"

#include <string>
#include <vector>

class CGanttBarFormatDialog;

// The "Additional Bars" page of the Bar Styles dialog without the toolkit: the sheet's working
// copies of the extra bars in a list of several selections (in the order of the sheet's list),
// with New, Delete and Rename, and the values of the selected bars: the bar kind they apply to,
// the two date fields, the row beside the task's bar and the bar style.
class CGanttFlexBarStylePage
{
public:
    // The values the page shows; -1 (a list without a chosen item, no radio checked) where
    // the selected bars disagree or a bar's value is none the page offers.
    struct SValues
    {
        int rowIndex = 1;   // the row + 1: 0 above, 1 with, 2 below the task bar
        int startField = 0; // field ids of date fields
        int endField = 0;
        int applyTo = 0; // 0 tasks, 1 summary tasks, 2 milestones
        SGanttBarStyleValues bar;
    };
    static constexpr int kMixedChoice = SGanttBarStyleValues::kMixedChoice;

    // "On Row": "Above Task Bar", "With Task Bar", "Below Task Bar".
    static const std::vector<std::string>& RowNames();
    // "Apply To:": "Tasks", "Summary Tasks", "Milestones".
    static const std::vector<std::string>& ApplyToNames();

    explicit CGanttFlexBarStylePage(CGanttBarFormatDialog& sheet) : m_sheet(sheet) {}
    CGanttFlexBarStylePage(const CGanttFlexBarStylePage&) = delete;
    CGanttFlexBarStylePage& operator=(const CGanttFlexBarStylePage&) = delete;

    // The page is shown for the first time: the project's date fields listed, the bars listed
    // with the first selected, and its shown values written back (which changes nothing).
    void Open();
    bool IsOpen() const { return m_open; }

    // The date fields offered by "From:" and "To:" (titles, with their ids).
    const std::vector<std::string>& FieldTitles() const { return m_fieldTitles; }
    const std::vector<int>& FieldIds() const { return m_fieldIds; }
    // The item of the date-field lists that shows a field; -1 when none does.
    int FieldChoice(int field) const;

    // The bars' names in list order.
    std::vector<std::string> Names() const;
    // The list's selection changed (a flag per item) with the item that has the focus.
    void SetSelection(std::vector<bool> selected, int focus);
    const std::vector<bool>& Selection() const { return m_selected; }
    int Focus() const { return m_focus; }
    int SelectedCount() const;

    const SValues& Values() const { return m_values; }
    // The values as the controls show them: -1 where a list or the radios show no choice.
    SValues Shown() const;
    bool IsRemoveThreeState() const { return m_removeThreeState; }
    // "Rename" takes exactly one selected bar; Delete, the lists, the radios, the pickers and
    // "Remove from Legend" take at least one. The list and "New" are always enabled.
    bool IsRenameEnabled() const { return SelectedCount() == 1; }
    bool AreBarControlsEnabled() const { return SelectedCount() > 0; }

    // A final choice in a list or a picker, or a radio clicked: the values the controls show
    // become the page's; every selected bar takes each value that is chosen (not mixed).
    void Change(const SValues& read);
    // A click on "Remove from Legend" that left the box in the state (2 writes nothing): every
    // selected bar takes it; the box is two-state from then on.
    void OnRemoveFromLegendClicked(int state);
    // "New": a bar from Start1 to Finish1 on the task bar's row for tasks, named "Extra Bar n"
    // with n the number of bars before it, appended, selected alone and shown.
    void New();
    // "Delete": every selected bar removed; the list filled again.
    void Delete();
    // The bar "Rename" renames (the focus item); -1 when there is none.
    int RenameTarget() const;
    // After the Rename Bar dialog: the focus bar takes the name (OK or Cancel alike, the dialog
    // gives back the name it was given on Cancel); the list filled again.
    void Rename(const std::string& name);

private:
    // The bars listed again: the focus item (the first when there is none, the last when it
    // lies past the end) is the only one selected, and shown.
    void Refill();
    // The first selected bar gives the values; each further one that differs makes that value
    // mixed. Nothing selected: the values stay as they are.
    void Load();

    CGanttBarFormatDialog& m_sheet;
    bool m_open = false;
    std::vector<std::string> m_fieldTitles;
    std::vector<int> m_fieldIds;
    std::vector<bool> m_selected;
    int m_focus = -1;
    SValues m_values;
    bool m_removeThreeState = false;
};
