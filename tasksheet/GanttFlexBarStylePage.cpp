/*
 * Edits the dialog's working list of extra bars through a selection and one set of shown values.
 * Load merges the selected bars into m_values, Shown reduces these to what the controls can
 * display, and Change writes the chosen ones back to the selected bars. The selection flags run
 * parallel to the sheet's bar list by index, so whatever adds or removes a bar has to call Refill
 * before the flags are used again. Open comes first, as it collects the date fields that Shown
 * checks against.
 */
#include "tasksheet/GanttFlexBarStylePage.h"

#include "records/FieldChoices.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <memory>

namespace {

// Once mixed, a value stays mixed: a later bar either differs from -1 and sets it again or leaves
// it alone.
void MixChoice(int& value, int other)
{
    if (value != other)
        value = CGanttFlexBarStylePage::kMixedChoice;
}

} // namespace

const std::vector<std::string>& CGanttFlexBarStylePage::RowNames()
{
    static const std::vector<std::string> names{"Above Task Bar", "With Task Bar", "Below Task Bar"};
    return names;
}

const std::vector<std::string>& CGanttFlexBarStylePage::ApplyToNames()
{
    static const std::vector<std::string> names{"Tasks", "Summary Tasks", "Milestones"};
    return names;
}

void CGanttFlexBarStylePage::Open()
{
    m_open = true;
    m_fieldTitles.clear();
    m_fieldIds.clear();
    SFieldChoiceOptions options;
    options.datesOnly = true;
    CollectFieldChoices(m_fieldTitles, m_fieldIds, options, m_sheet.m_records);
    Refill();
    // A field the lists don't offer comes back from Shown as -1, which Change skips, so the bar
    // keeps its own field.
    Change(Shown());
}

int CGanttFlexBarStylePage::FieldChoice(int field) const
{
    // The position found serves for the titles as well, since both lists are filled together.
    const auto found = std::find(m_fieldIds.begin(), m_fieldIds.end(), field);
    return found == m_fieldIds.end() ? -1 : static_cast<int>(found - m_fieldIds.begin());
}

std::vector<std::string> CGanttFlexBarStylePage::Names() const
{
    std::vector<std::string> names;
    for (const auto& bar : m_sheet.m_flexBars)
        names.push_back(bar->m_name);
    return names;
}

void CGanttFlexBarStylePage::SetSelection(std::vector<bool> selected, int focus)
{
    // A flag list of the wrong length is padded with false or cut, because Load and Change index
    // the bars by it.
    selected.resize(m_sheet.m_flexBars.size(), false);
    m_selected = std::move(selected);
    m_focus = focus >= 0 && focus < static_cast<int>(m_selected.size()) ? focus : -1;
    Load();
}

int CGanttFlexBarStylePage::SelectedCount() const
{
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

void CGanttFlexBarStylePage::Refill()
{
    const int count = static_cast<int>(m_sheet.m_flexBars.size());
    m_selected.assign(static_cast<std::size_t>(count), false);
    int focus = m_focus >= 0 ? m_focus : 0;
    // The focus moves back to the last bar when the list got shorter: focus 2 with one bar left
    // becomes 0. An empty list gives -1, and nothing is selected.
    if (focus >= count)
        focus = count - 1;
    m_focus = focus;
    if (focus >= 0)
        m_selected[static_cast<std::size_t>(focus)] = true;
    Load();
}

void CGanttFlexBarStylePage::Load()
{
    bool first = true;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        if (!m_selected[i])
            continue;
        const CGanttFlexBarStyle& bar = *m_sheet.m_flexBars[i];
        if (first) {
            m_values.rowIndex = bar.m_row + 1;
            m_values.startField = bar.m_startField;
            m_values.endField = bar.m_endField;
            m_values.applyTo = bar.m_applyTo;
            m_values.bar = SGanttBarStyleValues::Of(bar.m_bar);
        } else {
            MixChoice(m_values.rowIndex, bar.m_row + 1);
            MixChoice(m_values.startField, bar.m_startField);
            MixChoice(m_values.endField, bar.m_endField);
            MixChoice(m_values.applyTo, bar.m_applyTo);
            m_values.bar.MixWith(bar.m_bar);
        }
        first = false;
    }
    // The box needs its third state only while the selected bars disagree on the flag.
    m_removeThreeState = m_values.bar.removeFromLegend == SGanttBarStyleValues::kMixedCheck;
}

CGanttFlexBarStylePage::SValues CGanttFlexBarStylePage::Shown() const
{
    SValues shown = m_values;
    shown.rowIndex = ShownChoice(m_values.rowIndex, RowNames().size());
    shown.startField = FieldChoice(m_values.startField) >= 0 ? m_values.startField : kMixedChoice;
    shown.endField = FieldChoice(m_values.endField) >= 0 ? m_values.endField : kMixedChoice;
    shown.applyTo = ShownChoice(m_values.applyTo, ApplyToNames().size());
    shown.bar = m_values.bar.Shown();
    return shown;
}

void CGanttFlexBarStylePage::Change(const SValues& read)
{
    m_values = read;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        if (!m_selected[i])
            continue;
        CGanttFlexBarStyle& bar = *m_sheet.m_flexBars[i];
        // A mixed value is left out, so bars that disagree keep their own rows while another value
        // is changed for all of them. Item 2, "Below Task Bar", is stored as row 1.
        if (read.rowIndex != kMixedChoice)
            bar.m_row = read.rowIndex - 1;
        if (read.startField != kMixedChoice)
            bar.m_startField = read.startField;
        if (read.endField != kMixedChoice)
            bar.m_endField = read.endField;
        if (read.applyTo != kMixedChoice)
            bar.m_applyTo = read.applyTo;
        read.bar.WriteInto(bar.m_bar);
    }
}

void CGanttFlexBarStylePage::OnRemoveFromLegendClicked(int state)
{
    m_values.bar.removeFromLegend = state;
    // Returning here leaves the box three-state and the bars' flags untouched.
    if (state == SGanttBarStyleValues::kMixedCheck)
        return;
    m_removeThreeState = false;
    for (std::size_t i = 0; i < m_selected.size(); ++i)
        if (m_selected[i])
            m_sheet.m_flexBars[i]->m_bar.m_removeFromLegend = state;
}

void CGanttFlexBarStylePage::New()
{
    auto bar = std::make_unique<CGanttFlexBarStyle>();
    bar->m_startField = FID_START1;
    bar->m_endField = FID_FINISH1;
    // Named before it is appended, so with two bars in the list the new one is "Extra Bar 2".
    bar->m_name = "Extra Bar " + std::to_string(m_sheet.m_flexBars.size());
    m_sheet.m_flexBars.push_back(std::move(bar));
    // Brings the flags up to the new bar count; without it the index of the added bar would lie
    // past their end.
    Refill();
    // The new bar alone is selected, and it is the one shown and renamed: the controls would
    // otherwise show the bar the refill selected, and the next change would copy all of its
    // values into the new bar.
    const int added = static_cast<int>(m_sheet.m_flexBars.size()) - 1;
    m_selected.assign(m_selected.size(), false);
    m_selected[static_cast<std::size_t>(added)] = true;
    m_focus = added;
    Load();
}

void CGanttFlexBarStylePage::Delete()
{
    // Runs from the back so that an erase shifts only bars already handled: with 0 and 2 selected,
    // 2 goes first and 0 is still in place.
    for (std::size_t i = m_selected.size(); i-- > 0;)
        if (m_selected[i])
            m_sheet.m_flexBars.erase(m_sheet.m_flexBars.begin() + static_cast<std::ptrdiff_t>(i));
    Refill();
}

int CGanttFlexBarStylePage::RenameTarget() const
{
    return m_focus;
}

void CGanttFlexBarStylePage::Rename(const std::string& name)
{
    if (m_focus < 0)
        return;
    m_sheet.m_flexBars[static_cast<std::size_t>(m_focus)]->m_name = name;
    // Narrows the selection to the focus bar, even if others were selected before.
    Refill();
}
