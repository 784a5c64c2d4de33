/*
 * Runs a modal dialog over two timescale tiers, with one set of controls per tier reached by the
 * tier's index. Units, format, align, origin and the upper tier's switch go into the state as soon
 * as they change, while tick lines, ranges, separator and shading wait for OK. Counts are read as
 * raw text on OK and before a change of units. The state answers what to list, select and enable,
 * and the window follows those answers. OK closes the dialog only if the state's Store accepts the
 * values.
 */
#include "tasksheet/ui/GanttTimescaleDialog.h"

#include "platform/ui/ColorPicker.h"
#include "tasksheet/GanttTimescaleDlg.h"
#include "tasksheet/ui/GanttDialogControls.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <string>

namespace {

using namespace ganttdialogs;
using Dlg = CGanttTimescaleDlg;

enum : int {
    kTimescaleDialogId = 381,
    kShowUpperTierId = 411,
    kSeparatorId = 412,
    kShowNonWorkingId = 415,
    kNonWorkingColorId = 1003,
};

// The ids of one tier's controls.
struct STierIds
{
    // The rows below fill these fields by position, so the order of the fields must match them.
    int units, format, count, align, ticks, range, origin;
};
// Indexed by tier, so the rows must follow the values of Dlg::kLower and Dlg::kUpper: the upper
// tier's units list gets id 1014 from the second row.
constexpr STierIds kTierIds[2] = {
    {1017, 1018, 433, 1019, 414, 417, 442}, // lower
    {1014, 1015, 432, 1016, 413, 416, 443}, // upper
};

struct STierControls
{
    wxChoice* units = nullptr;
    wxChoice* format = nullptr;
    wxTextCtrl* count = nullptr;
    wxChoice* align = nullptr;
    wxCheckBox* ticks = nullptr;
    wxCheckBox* range = nullptr;
    wxComboBox* origin = nullptr;
};

class TimescaleDialog : public wxDialog
{
public:
    TimescaleDialog(wxWindow* parent, Dlg& state);

private:
    wxStaticBoxSizer* MakeTier(int tier, const char* title);
    void ShowOrigin(int tier);
    void Enable();
    // The typed counts into the state.
    void ReadCounts();
    void Refuse(const std::string& message);

    Dlg& m_state;
    STierControls m_tiers[2];
    wxCheckBox* m_showUpper = nullptr;
    wxCheckBox* m_separator = nullptr;
    // True while ShowOrigin fills the combo box, so that the text handler does not take the
    // program's own change for typing.
    bool m_showingOrigin = false;
};

TimescaleDialog::TimescaleDialog(wxWindow* parent, Dlg& state)
    : wxDialog(parent, kTimescaleDialogId, "Timescale"), m_state(state)
{
    wxStaticBoxSizer* upper = MakeTier(Dlg::kUpper, "Upper Tier");
    m_showUpper = new wxCheckBox(upper->GetStaticBox(), kShowUpperTierId, "Show Upper Tier");
    m_showUpper->SetValue(m_state.m_showUpperTier);
    upper->Add(m_showUpper, 0, wxALL, 4);
    wxStaticBoxSizer* lower = MakeTier(Dlg::kLower, "Lower Tier");
    m_separator = new wxCheckBox(this, kSeparatorId, "Separator between Tiers");
    m_separator->SetValue(m_state.m_separator);

    auto* shadingBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Non-Working Time");
    wxWindow* shading = shadingBox->GetStaticBox();
    auto* showNonWorking = new wxCheckBox(shading, kShowNonWorkingId, "Show Non-Working Time");
    showNonWorking->SetValue(m_state.m_showNonWorking);
    auto* color = new CColorPicker(shading, kNonWorkingColorId);
    color->SetAutomaticText("");
    color->SetColor(m_state.m_nonWorkingColor);
    auto* colorGrid = new wxFlexGridSizer(2, 4, 8);
    AddRow(colorGrid, shading, "Color: ", color);
    shadingBox->Add(showNonWorking, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    shadingBox->Add(colorGrid, 0, wxALL, 4);

    auto* tiers = new wxBoxSizer(wxHORIZONTAL);
    tiers->Add(upper, 0, wxEXPAND | wxRIGHT, 8);
    tiers->Add(lower, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tiers, 0, wxALL, 8);
    sizer->Add(m_separator, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(shadingBox, 0, wxEXPAND | wxALL, 8);
    sizer->Add(MakeButtons(this), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(sizer);

    m_showUpper->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        // The state is set first, since Enable looks at the state and not at the check box.
        m_state.m_showUpperTier = event.IsChecked();
        Enable();
    });
    // The two local pointers are captured by value: the constructor has returned by the time OK is
    // pressed, so references to them would dangle.
    Bind(wxEVT_BUTTON, [this, showNonWorking, color](wxCommandEvent& event) {
        for (int tier = Dlg::kLower; tier <= Dlg::kUpper; ++tier) {
            m_state.m_tiers[tier].ticks = m_tiers[tier].ticks->GetValue();
            m_state.m_tiers[tier].showRange = m_tiers[tier].range->GetValue();
        }
        m_state.m_separator = m_separator->GetValue();
        m_state.m_showNonWorking = showNonWorking->GetValue();
        m_state.m_nonWorkingColor = color->GetColor();
        ReadCounts();
        std::string message;
        // On a refusal the handler returns without Skip, so wxDialog's own handling does not see
        // the click and the dialog stays open for a correction.
        if (!m_state.Store(message)) {
            Refuse(message);
            return;
        }
        event.Skip();
    }, wxID_OK);
    // Needs both tiers and the separator to exist, so it comes last.
    Enable();
}

wxStaticBoxSizer* TimescaleDialog::MakeTier(int tier, const char* title)
{
    const STierIds& ids = kTierIds[tier];
    const Dlg::STier& values = m_state.m_tiers[tier];
    STierControls& controls = m_tiers[tier];
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    wxWindow* parent = box->GetStaticBox();
    controls.units = MakeChoice(parent, ids.units, Dlg::UnitNames(), m_state.ShownUnits(tier));
    controls.format = MakeChoice(parent, ids.format, m_state.Formats(tier), m_state.ShownFormat(tier));
    controls.count = new wxTextCtrl(parent, ids.count, wxString::FromUTF8(values.countText));
    controls.align = MakeChoice(parent, ids.align, Dlg::AlignNames(), m_state.ShownAlign(tier));
    controls.ticks = new wxCheckBox(parent, ids.ticks, "Tick lines");
    controls.ticks->SetValue(values.ticks);
    controls.range = new wxCheckBox(parent, ids.range, "Show Full Date Range");
    controls.range->SetValue(values.showRange);
    controls.origin = new wxComboBox(parent, ids.origin, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     ToArray(Dlg::OriginNames()), wxCB_DROPDOWN);
    ShowOrigin(tier);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    AddRow(grid, parent, "Units:", controls.units);
    AddRow(grid, parent, "Format:", controls.format);
    AddRow(grid, parent, "Count:", controls.count);
    AddRow(grid, parent, "Align:", controls.align);
    box->Add(grid, 0, wxALL, 4);
    box->Add(controls.ticks, 0, wxALL, 2);
    box->Add(controls.range, 0, wxALL, 2);
    auto* originGrid = new wxFlexGridSizer(2, 4, 8);
    AddRow(originGrid, parent, "Count from:", controls.origin);
    box->Add(originGrid, 0, wxALL, 4);

    controls.units->Bind(wxEVT_CHOICE, [this, tier](wxCommandEvent& event) {
        // The typed counts go in first, so that OnUnitsChanged works on what the boxes show now.
        // The new units can bring another list of formats; Set drops the old items with their
        // selection, so ShowChoice must pick one again. The message comes last, when the format
        // list and the enabling already match the state.
        ReadCounts();
        std::string message;
        m_state.OnUnitsChanged(tier, event.GetSelection(), message);
        wxChoice* format = m_tiers[tier].format;
        format->Set(ToArray(m_state.Formats(tier)));
        ShowChoice(format, m_state.ShownFormat(tier));
        Enable();
        if (!message.empty())
            Refuse(message);
    });
    controls.format->Bind(wxEVT_CHOICE, [this, tier](wxCommandEvent& event) {
        m_state.OnFormatChanged(tier, event.GetSelection());
        Enable();
    });
    controls.align->Bind(wxEVT_CHOICE,
                         [this, tier](wxCommandEvent& event) { m_state.OnAlignChanged(tier, event.GetSelection()); });
    controls.origin->Bind(wxEVT_COMBOBOX,
                          [this, tier](wxCommandEvent& event) { m_state.OnOriginChosen(tier, event.GetSelection()); });
    // Text typed into the box chooses no item: the origin becomes -1.
    controls.origin->Bind(wxEVT_TEXT, [this, tier](wxCommandEvent& event) {
        if (m_showingOrigin)
            return;
        wxComboBox* origin = m_tiers[tier].origin;
        const int item = origin->GetSelection();
        // A chosen item also changes the text, so text equal to the selected item's counts as that
        // choice. With item 1 selected, its exact text gives OnOriginChosen(tier, 1); one more
        // letter makes the strings differ and gives OnOriginTyped, even if GetSelection still
        // returns 1.
        if (item != wxNOT_FOUND && origin->GetString(static_cast<unsigned>(item)) == event.GetString())
            m_state.OnOriginChosen(tier, item);
        else
            m_state.OnOriginTyped(tier);
    });
    return box;
}

void TimescaleDialog::ShowOrigin(int tier)
{
    m_showingOrigin = true;
    const int item = m_state.ShownOrigin(tier);
    wxComboBox* origin = m_tiers[tier].origin;
    // A negative item means no listed origin, shown as an empty box; ChangeValue, unlike SetValue,
    // sends no text event.
    if (item >= 0)
        origin->SetSelection(item);
    else
        origin->ChangeValue(wxEmptyString);
    m_showingOrigin = false;
}

void TimescaleDialog::Enable()
{
    const bool upper = m_state.IsUpperTierEnabled();
    const STierControls& controls = m_tiers[Dlg::kUpper];
    // m_showUpper is left out of the list, or the tier once switched off could not be switched on
    // again. The casts give the braced list a single element type, without which the loop would
    // not compile.
    for (wxWindow* window : {static_cast<wxWindow*>(m_separator), static_cast<wxWindow*>(controls.ticks),
                             static_cast<wxWindow*>(controls.range), static_cast<wxWindow*>(controls.units),
                             static_cast<wxWindow*>(controls.format), static_cast<wxWindow*>(controls.align),
                             static_cast<wxWindow*>(controls.count)})
        window->Enable(upper);
    for (int tier = Dlg::kLower; tier <= Dlg::kUpper; ++tier)
        m_tiers[tier].origin->Enable(m_state.IsCountFromEnabled(tier));
}

// Takes the text as typed, without parsing it: "12x" is kept as it is, and judging it is left to
// the state.
void TimescaleDialog::ReadCounts()
{
    for (int tier = Dlg::kLower; tier <= Dlg::kUpper; ++tier)
        m_state.m_tiers[tier].countText = m_tiers[tier].count->GetValue().utf8_string();
}

void TimescaleDialog::Refuse(const std::string& message)
{
    wxMessageBox(wxString::FromUTF8(message), "Timescale", wxOK | wxICON_WARNING, this);
}

} // namespace

bool RunGanttTimescaleDialog(wxWindow* parent, CGanttTimescaleDlg& state)
{
    TimescaleDialog dialog(parent, state);
    return dialog.ShowModal() == wxID_OK;
}
