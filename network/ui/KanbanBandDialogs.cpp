/*
 * Builds and runs two modal band editors, one for progress bands and one for text bands, around a
 * shared grid. Each describes its table through an SBandGridModel of callbacks, so the table owns
 * the data and the grid is only a view that is refilled from it. A typed cell is offered to the
 * table before the grid takes it, and a deferred reload then shows the outcome. Edits go straight
 * into the caller's table while the dialog is open, so a false result means the dialog was not
 * closed with OK, not that the table is unchanged.
 */
#include "network/ui/KanbanBandDialogs.h"

#include "network/KanbanProgressBandsDlg.h"
#include "network/KanbanTextBandsDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Ids 1003 and 1006 each serve a different button in the two dialogs, which is why their names
// join two meanings.
enum : int {
    kProgressDialogId = 412,
    kTextDialogId = 1159,
    kGridId = 511,
    kSetDefaultOrMoveUpId = 1003,
    kInsertId = 1004,
    kRemoveId = 1005,
    kResetOrMoveDownId = 1006,
    kBandById = 1012,
    kFormatId = 444,
};

// What a band grid shows: rows and columns, each cell's text, whether it is read-only and
// whether it is right-aligned, and the grey of read-only text (none: black).
struct SBandGridModel
{
    // The row count is a callback because bands come and go while the dialog is open; the columns
    // are fixed when the grid is made.
    std::function<int()> rows;
    int columns = 0;
    std::function<const char*(int)> header;
    std::function<std::string(int, int)> text;
    std::function<bool(int, int)> readOnly;
    std::function<bool(int)> rightAligned;
    bool greyReadOnly = false;
};

wxGrid* MakeBandGrid(wxWindow* parent, const SBandGridModel& model)
{
    auto* grid = new wxGrid(parent, kGridId, wxDefaultPosition, wxSize(560, 220));
    // The grid starts without rows; LoadBandGrid adds them once the table is read.
    grid->CreateGrid(0, model.columns);
    grid->SetRowLabelSize(0);
    grid->DisableDragRowSize();
    grid->SetSelectionMode(wxGrid::wxGridSelectCells);
    for (int column = 0; column < model.columns; ++column)
        grid->SetColLabelValue(column, wxString::FromUTF8(model.header(column)));
    grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    return grid;
}

void LoadBandGrid(wxGrid* grid, const SBandGridModel& model)
{
    // The grid is resized by the difference, at its end, and then every cell is rewritten. With 5
    // grid rows and 3 bands, DeleteRows(3, 2) drops the last two; with 3 rows and 5 bands, two are
    // appended.
    const int rows = model.rows();
    if (grid->GetNumberRows() > rows)
        grid->DeleteRows(rows, grid->GetNumberRows() - rows);
    else if (grid->GetNumberRows() < rows)
        grid->AppendRows(rows - grid->GetNumberRows());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < model.columns; ++column) {
            grid->SetCellValue(row, column, wxString::FromUTF8(model.text(row, column)));
            const bool readOnly = model.readOnly(row, column);
            // Read-only state, colour and alignment are set again on each load, because a row may
            // now hold another band. Black is set explicitly so that a cell that was grey loses
            // the grey once it becomes editable.
            grid->SetReadOnly(row, column, readOnly);
            grid->SetCellTextColour(row, column, readOnly && model.greyReadOnly ? wxColour(128, 128, 128) : *wxBLACK);
            grid->SetCellAlignment(row, column, model.rightAligned(column) ? wxALIGN_RIGHT : wxALIGN_LEFT,
                                   wxALIGN_CENTRE);
        }
    }
    // False keeps the fitted widths from becoming minimum widths, so the user can still narrow a
    // column.
    grid->AutoSizeColumns(false);
    grid->ForceRefresh();
}

void FocusCell(wxGrid* grid, int row, int column)
{
    // Rows outside the grid are ignored, among them -1 for "no cursor" and row 0 of an empty grid,
    // since the cursor can only go to an existing cell.
    if (row < 0 || row >= grid->GetNumberRows())
        return;
    grid->SetGridCursor(row, column);
    grid->MakeCellVisible(row, column);
}

// Typed cells go to the table: a refused text is vetoed (the cell keeps its text); an accepted
// one reloads the grid, so that moved neighbours and normalised numbers show.
void BindCellEdits(wxGrid* grid, const std::function<bool(int, int, const std::string&)>& endEdit,
                   const std::function<void()>& reload)
{
    // The changing event comes before the grid stores the text, so it can still be refused. Both
    // callbacks are captured by value, because the parameters may refer to temporaries that end
    // with the call to this function.
    grid->Bind(wxEVT_GRID_CELL_CHANGING, [endEdit](wxGridEvent& event) {
        if (!endEdit(event.GetRow(), event.GetCol(), event.GetString().utf8_string()))
            event.Veto();
    });
    grid->Bind(wxEVT_GRID_CELL_CHANGED, [grid, reload](wxGridEvent& event) {
        event.Skip();
        // The reload waits until the current event has been handled, so that rows and cells are
        // not rewritten while the grid is still finishing the edit.
        grid->CallAfter(reload);
    });
}

wxBoxSizer* BottomButtons(wxDialog& dialog)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // The standard OK and Cancel ids let wxDialog end the modal loop itself, so no handlers are
    // bound for them.
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
    // Window ids stop at 32,767: Help carries the toolkit's own id.
    auto* help = new wxButton(&dialog, wxID_HELP, "Help");
    help->Disable();
    buttons->Add(help, 0);
    return buttons;
}

} // namespace

// The dialog lives on the stack and owns its child controls. The handlers refer to the table and
// to locals of this function, which is sound because ShowModal returns before those go away.
bool RunProgressBandsDialog(wxWindow* parent, KanbanProgressBandsDlg& table)
{
    wxDialog dialog(parent, kProgressDialogId, "Progress Bands");
    SBandGridModel model;
    model.rows = [&table] { return table.GetBandCount(); };
    model.columns = KanbanProgressBandsDlg::kColumnCount;
    model.header = &KanbanProgressBandsDlg::HeaderText;
    model.text = [&table](int row, int column) { return table.GetCellText(row, column); };
    model.readOnly = [&table](int row, int column) { return table.IsCellReadOnly(row, column); };
    model.rightAligned = [](int column) { return column != KanbanProgressBandsDlg::kTitle; };
    model.greyReadOnly = true;
    wxGrid* grid = MakeBandGrid(&dialog, model);

    auto* insert = new wxButton(&dialog, kInsertId, "Insert Band");
    auto* remove = new wxButton(&dialog, kRemoveId, "Remove Band");
    auto* setDefault = new wxButton(&dialog, kSetDefaultOrMoveUpId, "Set As Default");
    auto* reset = new wxButton(&dialog, kResetOrMoveDownId, "Reset");
    auto* side = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {insert, remove, setDefault, reset})
        side->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(grid, 1, wxEXPAND | wxRIGHT, 8);
    body->Add(side, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(body, 1, wxEXPAND | wxALL, 8);
    sizer->Add(BottomButtons(dialog), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);

    auto updateButtons = [&table, grid, remove] { remove->Enable(table.CanRemoveBand(grid->GetGridCursorRow())); };
    // The model is copied into the lambda, but its callbacks still refer to the caller's table, so
    // each reload reads the current bands.
    auto reload = [grid, model, updateButtons] {
        LoadBandGrid(grid, model);
        updateButtons();
    };
    LoadBandGrid(grid, model);
    BindCellEdits(grid, [&table](int row, int column, const std::string& text) {
        return table.EndCellEdit(row, column, text);
    }, reload);
    grid->Bind(wxEVT_GRID_SELECT_CELL, [&table, remove](wxGridEvent& event) {
        event.Skip();
        // The row comes from the event because the grid cursor still stands on the old cell at
        // this point; updateButtons would test the row being left.
        remove->Enable(table.CanRemoveBand(event.GetRow()));
    });
    auto runBandButton = [&, grid](bool inserting) {
        // Without a cursor the column is -1, which is raised to 0 so that FocusCell gets a real
        // column.
        const int column = std::max(0, grid->GetGridCursorCol());
        int focus = grid->GetGridCursorRow();
        std::string message;
        // The cursor row goes in as the first argument, and the same variable is passed again as
        // the second; whatever row it holds afterwards is the one that gets the cursor.
        const bool done = inserting ? table.InsertBand(focus, focus, message) : table.RemoveBand(focus, focus, message);
        if (!done) {
            // A refusal may come without a message, and then nothing is shown. Either way the grid
            // is left as it was.
            if (!message.empty())
                wxMessageBox(wxString::FromUTF8(message), "Progress Bands", wxOK | wxICON_INFORMATION, &dialog);
            return;
        }
        // The reload must come before the focus: an inserted row does not exist in the grid until
        // then, and FocusCell would ignore it. The buttons are updated once more afterwards,
        // because the reload judged them by the old cursor row.
        reload();
        FocusCell(grid, focus, column);
        updateButtons();
    };
    insert->Bind(wxEVT_BUTTON, [runBandButton](wxCommandEvent&) { runBandButton(true); });
    remove->Bind(wxEVT_BUTTON, [runBandButton](wxCommandEvent&) { runBandButton(false); });
    setDefault->Bind(wxEVT_BUTTON, [&table](wxCommandEvent&) { table.SetAsDefault(); });
    reset->Bind(wxEVT_BUTTON, [&table, reload](wxCommandEvent&) {
        table.Reset();
        reload();
    });
    FocusCell(grid, 0, KanbanProgressBandsDlg::kTitle);
    updateButtons();
    grid->SetFocus();
    return dialog.ShowModal() == wxID_OK;
}

bool RunTextBandsDialog(wxWindow* parent, KanbanTextBandsDlg& table)
{
    wxDialog dialog(parent, kTextDialogId, "Text Bands");
    SBandGridModel model;
    model.rows = [&table] { return table.GetBandCount(); };
    model.columns = KanbanTextBandsDlg::kColumnCount;
    model.header = &KanbanTextBandsDlg::HeaderText;
    model.text = [&table](int row, int column) { return table.GetCellText(row, column); };
    model.readOnly = [&table](int row, int column) { return table.IsCellReadOnly(row, column); };
    // Columns from kWip onwards are right-aligned; those before it are left-aligned.
    model.rightAligned = [](int column) { return column >= KanbanTextBandsDlg::kWip; };

    std::vector<std::string> fieldTitles;
    std::vector<int> fieldIds;
    table.ListBandFields(fieldTitles, fieldIds);
    auto* bandBy = new wxChoice(&dialog, kBandById);
    for (std::size_t i = 0; i < fieldTitles.size(); ++i) {
        bandBy->Append(wxString::FromUTF8(fieldTitles[i]));
        // Titles and ids run in parallel, so the position of the matching id is the one to select.
        // If no id matches the table's field, the choice stays without a selection.
        if (fieldIds[i] == table.m_bandField)
            bandBy->SetSelection(static_cast<int>(i));
    }
    auto* formatLabel = new wxStaticText(&dialog, 531, "F&ormat:");
    auto* format = new wxChoice(&dialog, kFormatId);
    wxGrid* grid = MakeBandGrid(&dialog, model);
    auto* moveUp = new wxButton(&dialog, kSetDefaultOrMoveUpId, "Move Up");
    auto* moveDown = new wxButton(&dialog, kResetOrMoveDownId, "Move Down");

    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    fieldRow->Add(new wxStaticText(&dialog, wxID_ANY, "Band By:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fieldRow->Add(bandBy, 0, wxRIGHT, 12);
    fieldRow->Add(formatLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fieldRow->Add(format, 0);
    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(moveUp, 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(moveDown, 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(grid, 1, wxEXPAND | wxRIGHT, 8);
    body->Add(side, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY,
                                "This form is automatically populated using the data from the selected Text field."),
               0, wxALL, 8);
    sizer->Add(fieldRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    sizer->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(BottomButtons(dialog), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);

    // Refills the format choice from the table, which must already hold the current band field. An
    // index outside the new list, such as 3 with two formats, selects nothing, and the label is
    // enabled or disabled together with the choice.
    auto loadFormats = [&table, format, formatLabel] {
        format->Clear();
        for (const std::string& text : table.GetFormats())
            format->Append(wxString::FromUTF8(text));
        if (table.m_formatIndex >= 0 && table.m_formatIndex < static_cast<int>(format->GetCount()))
            format->SetSelection(table.m_formatIndex);
        format->Enable(table.IsFormatEnabled());
        formatLabel->Enable(table.IsFormatEnabled());
    };
    auto updateButtons = [&table, grid, moveUp, moveDown] {
        const int row = grid->GetGridCursorRow();
        moveUp->Enable(table.CanMoveUp(row));
        moveDown->Enable(table.CanMoveDown(row));
    };
    auto reload = [grid, model, updateButtons] {
        LoadBandGrid(grid, model);
        updateButtons();
    };
    loadFormats();
    LoadBandGrid(grid, model);
    BindCellEdits(grid, [&table](int row, int column, const std::string& text) {
        return table.EndCellEdit(row, column, text);
    }, reload);
    grid->Bind(wxEVT_GRID_SELECT_CELL, [&table, moveUp, moveDown](wxGridEvent& event) {
        // Skipping the event lets the grid go on with its own handling of the selection.
        event.Skip();
        moveUp->Enable(table.CanMoveUp(event.GetRow()));
        moveDown->Enable(table.CanMoveDown(event.GetRow()));
    });
    bandBy->Bind(wxEVT_CHOICE, [&, grid](wxCommandEvent&) {
        const int selected = bandBy->GetSelection();
        // This covers a choice without a selection, which reports -1, before the value is used as
        // an index.
        if (selected < 0 || selected >= static_cast<int>(fieldIds.size()))
            return;
        // The table changes field first, because the format list and the grid rows are both read
        // back from it afterwards.
        table.ChangeBandField(fieldIds[selected]);
        loadFormats();
        reload();
        FocusCell(grid, 0, KanbanTextBandsDlg::kTitle);
        // This call is needed even after FocusCell: with no bands the cursor does not move, so no
        // selection event would update the move buttons.
        updateButtons();
    });
    // The choice was filled in the table's own order, so its position can be stored as the format
    // index directly.
    format->Bind(wxEVT_CHOICE, [&table, format](wxCommandEvent&) { table.m_formatIndex = format->GetSelection(); });
    auto move = [&table, grid, reload, updateButtons](bool up) {
        const int column = std::max(0, grid->GetGridCursorCol());
        const int row = grid->GetGridCursorRow();
        // The table returns the row to focus, so after the reload the cursor goes there in the
        // same column. A row outside the grid leaves the cursor where the reload left it.
        const int to = up ? table.MoveUp(row) : table.MoveDown(row);
        reload();
        FocusCell(grid, to, column);
        updateButtons();
    };
    moveUp->Bind(wxEVT_BUTTON, [move](wxCommandEvent&) { move(true); });
    moveDown->Bind(wxEVT_BUTTON, [move](wxCommandEvent&) { move(false); });
    // The first cell is focused only after the rows are loaded, as an empty grid has no cell to
    // take the cursor.
    FocusCell(grid, 0, KanbanTextBandsDlg::kTitle);
    updateButtons();
    grid->SetFocus();
    return dialog.ShowModal() == wxID_OK;
}
