/*
 * Builds a modal wxWidgets dialog from the values held in the state object and runs it until the
 * user closes it. The controls take their first values before the dialog opens, and from then on
 * they alone hold the edits. The single handler, bound to OK, copies them back into the same
 * values, so leaving by Cancel changes nothing in the state. The two swim-lane check boxes are
 * made in either case, but are shown and read back only when the state says so.
 */
#include "tasksheet/ui/GanttLayoutDialog.h"

#include "platform/ui/ColorPicker.h"
#include "tasksheet/GanttLayoutDlg.h"
#include "tasksheet/ui/GanttDialogControls.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/statbox.h>

namespace {

using namespace ganttdialogs;

enum : int {
    kLayoutDialogId = 383,
    kLineColorsId = 1012,
    kCriticalColorId = 1005,
    kNoncriticalColorId = 526,
    kProgressColorId = 1003,
    kShowOnTasksId = 411,
    kShowOnSummariesId = 412,
    kShowOnMilestonesId = 413,
    kRoundBarsId = 414,
    kHideSummaryBarsId = 415,
    kMilestonesFirstId = 416,
};

wxCheckBox* MakeCheck(wxWindow* parent, int id, const char* label, int value)
{
    auto* box = new wxCheckBox(parent, id, label);
    // The state keeps its switches as integers: any nonzero value shows as ticked, and OK writes
    // back 1 or 0, so a stored 5 left ticked comes back as 1.
    box->SetValue(value != 0);
    return box;
}

CColorPicker* MakePicker(wxWindow* parent, int id, COLORREF color)
{
    auto* picker = new CColorPicker(parent, id);
    picker->SetAutomaticText("");
    picker->SetColor(color);
    return picker;
}

} // namespace

bool RunGanttLayoutDialog(wxWindow* parent, CGanttLayoutDlg& state)
{
    SGanttLayout& values = state.m_values;
    wxDialog dialog(parent, kLayoutDialogId, "Layout");

    auto* linesBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Dependency Lines");
    wxWindow* lines = linesBox->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // This helper is a local that the OK handler reads by reference; that holds because ShowModal
    // returns before the function's locals go.
    RadioGroup path(lines, radios, {1008, 1009, 1010}, {"None", "Simple", "Complex"});
    path.Show(values.path);
    linesBox->Add(radios, 0, wxALL, 4);
    auto* linesGrid = new wxFlexGridSizer(2, 4, 8);
    auto* lineColors = MakeChoice(lines, kLineColorsId, CGanttLayoutDlg::LineColorNames(), values.colorRule);
    auto* critical = MakePicker(lines, kCriticalColorId, values.criticalColor);
    auto* noncritical = MakePicker(lines, kNoncriticalColorId, values.noncriticalColor);
    AddRow(linesGrid, lines, "Line Colors:", lineColors);
    AddRow(linesGrid, lines, "Critical Color:", critical);
    AddRow(linesGrid, lines, "Noncritical Color:", noncritical);
    linesBox->Add(linesGrid, 0, wxALL, 4);

    auto* progressBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Progress");
    wxWindow* progress = progressBox->GetStaticBox();
    auto* onTasks = MakeCheck(progress, kShowOnTasksId, "Show on Tasks", values.progressTasks);
    auto* onSummaries = MakeCheck(progress, kShowOnSummariesId, "Show on Summary Tasks", values.progressSummaries);
    auto* onMilestones = MakeCheck(progress, kShowOnMilestonesId, "Show on Milestones", values.progressMilestones);
    auto* progressColor = MakePicker(progress, kProgressColorId, values.progressColor);
    for (wxWindow* box : {static_cast<wxWindow*>(onTasks), static_cast<wxWindow*>(onSummaries),
                          static_cast<wxWindow*>(onMilestones)})
        progressBox->Add(box, 0, wxALL, 2);
    auto* colorGrid = new wxFlexGridSizer(2, 4, 8);
    AddRow(colorGrid, progress, "Color:", progressColor);
    progressBox->Add(colorGrid, 0, wxALL, 4);

    auto* roundBars = MakeCheck(&dialog, kRoundBarsId, "Round bars to whole days", values.roundBars);
    auto* hideSummaryBars = MakeCheck(&dialog, kHideSummaryBarsId, "Hide Summary Bars", values.hideSummaryBars);
    auto* milestonesFirst =
        MakeCheck(&dialog, kMilestonesFirstId, "Place Milestones Before Tasks", values.packMilestones);
    // Hidden before SetSizerAndFit, because a sizer gives hidden windows no room; shown or hidden
    // later, they would need a new layout.
    hideSummaryBars->Show(state.AreSwimlaneOptionsShown());
    milestonesFirst->Show(state.AreSwimlaneOptionsShown());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(linesBox, 0, wxEXPAND | wxALL, 8);
    sizer->Add(progressBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    for (wxWindow* box : {static_cast<wxWindow*>(roundBars), static_cast<wxWindow*>(hideSummaryBars),
                          static_cast<wxWindow*>(milestonesFirst)})
        sizer->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(MakeButtons(&dialog), 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);

    // The button's event rises to the dialog and reaches this handler first. Skip then passes it
    // on to wxDialog's own handling, which closes the dialog with wxID_OK; without it OK would
    // store the values and leave the dialog open.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        // A choice the controls show none of (a value read from a file) stays.
        if (path.Checked() >= 0)
            values.path = path.Checked();
        if (lineColors->GetSelection() != wxNOT_FOUND)
            values.colorRule = lineColors->GetSelection();
        values.criticalColor = critical->GetColor();
        values.noncriticalColor = noncritical->GetColor();
        values.progressTasks = onTasks->GetValue() ? 1 : 0;
        values.progressSummaries = onSummaries->GetValue() ? 1 : 0;
        values.progressMilestones = onMilestones->GetValue() ? 1 : 0;
        values.progressColor = progressColor->GetColor();
        values.roundBars = roundBars->GetValue() ? 1 : 0;
        // While the two boxes are hidden, their stored values stay exactly as they were, not even
        // reduced to 0 or 1.
        if (state.AreSwimlaneOptionsShown()) {
            values.hideSummaryBars = hideSummaryBars->GetValue() ? 1 : 0;
            values.packMilestones = milestonesFirst->GetValue() ? 1 : 0;
        }
        event.Skip();
    }, wxID_OK);
    // Any result other than wxID_OK counts as false, and the handler above has then not run.
    return dialog.ShowModal() == wxID_OK;
}
