/*
 * Shows a modal grid of names and titles over an ILegendTitles object and stores each title as
 * soon as its cell changes. ShowTitles copies the titles to the grid, and the cell-changed handler
 * copies them the other way. The buttons that act on the titles, and OK, first commit an open cell
 * editor, so the object is up to date before they go on. Cancel takes back nothing here: the
 * result only tells how the dialog closed.
 */
#include "platform/ui/LegendTitlesDialog.h"

#include "platform/LegendTitles.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

enum : int {
    kLegendTitlesDialogId = 519,
    kGridId = 511,
    kResetId = 1001,
    kClearAllId = 1002,
    kSetAsDefaultId = 1003,
};
enum : int { kNameColumn = 0, kTitleColumn = 1 };

// The titles column shows the titles as they stand.
void ShowTitles(wxGrid* grid, const tvplatform::ILegendTitles& titles)
{
    // The count is asked anew on each call, so it must not grow past the rows created when the
    // dialog opened.
    for (int row = 0; row < titles.GetRowCount(); ++row)
        grid->SetCellValue(row, kTitleColumn, wxString::FromUTF8(titles.GetTitle(row)));
    grid->ForceRefresh();
}

} // namespace

bool RunLegendTitlesDialog(wxWindow* parent, tvplatform::ILegendTitles& titles)
{
    wxDialog dialog(parent, kLegendTitlesDialogId, "Legend Fields");
    auto* grid = new wxGrid(&dialog, kGridId, wxDefaultPosition, wxSize(420, 300));
    const int rows = titles.GetRowCount();
    grid->CreateGrid(rows, 2);
    grid->SetRowLabelSize(0);
    grid->DisableDragRowSize();
    for (const int column : {kNameColumn, kTitleColumn})
        grid->SetColLabelValue(column, wxString::FromUTF8(titles.GetHeading(column)));
    grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetDefaultCellOverflow(false);
    for (int row = 0; row < rows; ++row) {
        grid->SetCellValue(row, kNameColumn, wxString::FromUTF8(titles.GetName(row)));
        grid->SetReadOnly(row, kNameColumn);
    }
    ShowTitles(grid, titles);
    grid->AutoSizeColumn(kNameColumn, false);

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxEXPAND | wxBOTTOM, 4);
    // Window ids stop at 32,767: Help carries the toolkit's own id. It does nothing.
    side->Add(new wxButton(&dialog, wxID_HELP, "Help"), 0, wxEXPAND | wxBOTTOM, 12);
    side->Add(new wxButton(&dialog, kSetAsDefaultId, "&Set as Default"), 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(new wxButton(&dialog, kClearAllId, "&Clear All"), 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(new wxButton(&dialog, kResetId, "&Reset"), 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(grid, 1, wxEXPAND | wxALL, 8);
    body->Add(side, 0, wxTOP | wxRIGHT | wxBOTTOM, 8);
    dialog.SetSizerAndFit(body);
    // The title column fills what the name column leaves of the grid.
    const int client = grid->GetClientSize().GetWidth();
    // Needs the laid-out client width, so it comes after SetSizerAndFit. With a client width of
    // 400 and a name column of 150 the titles get 250; with a name column of 260 they get 260
    // rather than 140, and the grid scrolls sideways.
    grid->SetColSize(kTitleColumn, std::max(grid->GetColSize(kNameColumn), client - grid->GetColSize(kNameColumn)));
    if (rows > 0)
        grid->SetGridCursor(0, kTitleColumn);
    grid->SetFocus();

    // SetCellValue does not raise this event, so the refill in ShowTitles is not written back
    // through here.
    grid->Bind(wxEVT_GRID_CELL_CHANGED, [grid, &titles](wxGridEvent& event) {
        event.Skip();
        if (event.GetCol() == kTitleColumn)
            titles.SetTitle(event.GetRow(), grid->GetCellValue(event.GetRow(), kTitleColumn).utf8_string());
    });
    // A button first takes a title still being typed.
    auto run = [grid, &titles](void (tvplatform::ILegendTitles::*step)()) {
        // Saving raises the cell-changed event, which stores the typed title before the step runs;
        // saved later, it would overwrite the step's result.
        grid->SaveEditControlValue();
        (titles.*step)();
        ShowTitles(grid, titles);
    };
    dialog.Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(&tvplatform::ILegendTitles::OnReset); }, kResetId);
    dialog.Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(&tvplatform::ILegendTitles::OnClearAll); }, kClearAllId);
    dialog.Bind(wxEVT_BUTTON, [grid, &titles](wxCommandEvent&) {
        grid->SaveEditControlValue();
        titles.OnSetAsDefault();
    }, kSetAsDefaultId);
    dialog.Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_HELP);
    // Skip lets the dialog's own OK handling end the modal loop, after the last title is stored.
    dialog.Bind(wxEVT_BUTTON, [grid](wxCommandEvent& event) {
        grid->SaveEditControlValue();
        event.Skip();
    }, wxID_OK);
    return dialog.ShowModal() == wxID_OK;
}
