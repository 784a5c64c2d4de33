/*
 * Builds the Format Timescale dialog from a CTimebandDlg, runs it modally and writes the user's
 * choices back into the same object. Units, format, spin steps and margins reach the state while
 * the dialog is open, because other controls or later steps depend on them; the remaining values
 * are copied when OK is pressed and the count passes Validate. Cancel does not undo what was
 * already written, so the state counts as a result only when the function returns true.
 */
#include "network/ui/TimebandDialog.h"

#include "network/TimebandDlg.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/LinePicker.h"
#include "platform/UiServices.h"
#include "platform/ui/PaddingDlg.h"
#include "records/ProjectRecords.h"
#include "values/NumberType.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>
#include <vector>

namespace {

// These ids need to be distinct only within this dialog; the Trace dialog uses 431, 1016 and 1001
// for its own controls. Only OK and Margins are bound by id, the other handlers sit on the control
// itself.
enum : int {
    kTimebandDialogId = 1021,
    kLineStyleId = 1001,
    kLineColorId = 1002,
    kFieldId = 1012,
    kCountSpinId = 1016,
    kTextColorId = 450,
    kFillColorId = 189,
    kHideEmptyId = 411,
    kFullRangeId = 412,
    kCountId = 431,
    kUnitsId = 442,
    kPositionId = 443,
    kFormatId = 444,
    kAlignId = 453,
    kFontId = 454,
    kSizeId = 455,
    kBoldId = 456,
    kItalicId = 457,
    kUnderlineId = 458,
    kMarginsId = 488,
    kOriginId = 495,
};

// Keeps one entry per text in the same order, so a selection index in a control is also an index
// into the source vector.
wxArrayString ToArray(const std::vector<std::string>& texts)
{
    wxArrayString array;
    for (const std::string& text : texts)
        array.Add(wxString::FromUTF8(text));
    return array;
}

wxChoice* MakeChoice(wxWindow* parent, int id, const std::vector<std::string>& texts, int selection)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, ToArray(texts));
    // An index outside the list shows no selection instead of reaching the control: with three
    // texts, 0 to 2 select an entry, while -1 or 3 gives wxNOT_FOUND.
    choice->SetSelection(selection >= 0 && selection < static_cast<int>(texts.size()) ? selection : wxNOT_FOUND);
    return choice;
}

void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxWindow* control)
{
    // Fills two cells in order, label then control, so the grid must have two columns and the
    // order of the calls is the order of the rows.
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
}

// "Margins...": the header cell's four paddings (twips; the state keeps left, top, right,
// bottom) through the Margins dialog in the project's number format. An edit left empty keeps
// its padding.
void EditPaddings(wxWindow* parent, const CTimebandDlg& state, std::array<int, 4>& paddings)
{
    CNumberType twips;
    twips.SetDefaults();
    // Without project records there is neither a project number format nor a UI service to use, so
    // the default format and the silent services stand in.
    const CProjectRecords* records = state.GetRecords();
    tvplatform::IUiServices& ui = records ? records->Services().Ui() : tvplatform::SilentUiServices();
    CPaddingDlg dialog(ui, records ? records->Settings().DisplayNumbers() : twips);
    // The dialog takes left, right, top, bottom, so the middle two change places: a state of {10,
    // 20, 30, 40} goes in as {10, 30, 20, 40}. The read below returns to the state's order through
    // the named indices.
    dialog.m_paddings = {paddings[0], paddings[2], paddings[1], paddings[3]};
    if (!dialog.DoModal(parent))
        return;
    const std::array<int, 4> typed = {dialog.m_paddings[CPaddingDlg::kLeft], dialog.m_paddings[CPaddingDlg::kTop],
                                      dialog.m_paddings[CPaddingDlg::kRight], dialog.m_paddings[CPaddingDlg::kBottom]};
    // A negative entry marks an edit left empty. With a stored top of 20, typed values {10, -1,
    // 30, 40} leave the top at 20 and replace the other three.
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (typed[i] >= 0)
            paddings[i] = typed[i];
}

} // namespace

bool RunTimebandDialog(wxWindow* parent, CTimebandDlg& state)
{
    // The dialog lives on the stack and owns the controls created with new below, so the pointers
    // the handlers capture stay valid until ShowModal has returned.
    wxDialog dialog(parent, kTimebandDialogId, "Format Timescale");

    // ---- Time Bands ----
    auto* bandsBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Time Bands");
    wxWindow* bands = bandsBox->GetStaticBox();
    auto* bandsGrid = new wxFlexGridSizer(2, 4, 8);
    auto* field = MakeChoice(bands, kFieldId, state.FieldTitles(), state.FieldSelection());
    auto* units = MakeChoice(bands, kUnitsId, CTimebandDlg::UnitNames(), state.m_units);
    auto* count = new wxTextCtrl(bands, kCountId, wxString::FromUTF8(state.m_countText));
    auto* spin = new wxSpinButton(bands, kCountSpinId);
    spin->SetRange(CTimebandDlg::kMinCount, CTimebandDlg::kMaxCount);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(count, 1, wxALIGN_CENTER_VERTICAL);
    countRow->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    AddRow(bandsGrid, bands, "Band By:", field);
    AddRow(bandsGrid, bands, "Units:", units);
    bandsGrid->Add(new wxStaticText(bands, wxID_ANY, "Count:"), 0, wxALIGN_CENTER_VERTICAL);
    bandsGrid->Add(countRow, 0, wxEXPAND);
    bandsBox->Add(bandsGrid, 0, wxALL, 4);
    auto* hideEmpty = new wxCheckBox(bands, kHideEmptyId, "Don't show empty time bands");
    hideEmpty->SetValue(state.m_hideEmpty);
    bandsBox->Add(hideEmpty, 0, wxALL, 4);

    // ---- Dividing Lines ----
    auto* linesBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Dividing Lines");
    wxWindow* lines = linesBox->GetStaticBox();
    auto* linesGrid = new wxFlexGridSizer(2, 4, 8);
    auto* lineStyle = new CLinePicker(lines, kLineStyleId, "None");
    lineStyle->SetLine(state.m_linePenStyle, state.m_lineWidth);
    auto* lineColor = new CColorPicker(lines, kLineColorId);
    lineColor->SetAutomaticText("");
    lineColor->SetColor(state.m_lineColor);
    AddRow(linesGrid, lines, "&Style:", lineStyle);
    AddRow(linesGrid, lines, "&Color:", lineColor);
    linesBox->Add(linesGrid, 0, wxALL, 4);

    // ---- Labels ----
    auto* labelsBox = new wxStaticBoxSizer(wxVERTICAL, &dialog, "Labels");
    wxWindow* labels = labelsBox->GetStaticBox();
    auto* labelsGrid = new wxFlexGridSizer(2, 4, 8);
    auto* position = MakeChoice(labels, kPositionId, CTimebandDlg::PositionNames(), state.m_position);
    auto* origin = MakeChoice(labels, kOriginId, CTimebandDlg::OriginNames(), state.m_origin);
    auto* format = MakeChoice(labels, kFormatId, state.Formats(), state.m_format);
    auto* font = MakeChoice(labels, kFontId, state.FontNames(), state.FontSelection());
    auto* size = new wxComboBox(labels, kSizeId, wxString::FromUTF8(state.m_fontSizeText), wxDefaultPosition,
                                wxDefaultSize, ToArray(CTimebandDlg::SizeNames()));
    // With no size selection the box is blanked although it was created with the state's text. OK
    // reads the box, so a blank left untouched is stored as an empty m_fontSizeText.
    if (state.SizeSelection() < 0)
        size->SetValue(wxEmptyString);
    auto* align = MakeChoice(labels, kAlignId, CTimebandDlg::AlignNames(), state.m_align);
    auto* textColor = new CColorPicker(labels, kTextColorId);
    textColor->SetAutomaticText("");
    textColor->SetColor(state.m_textColor);
    auto* fillColor = new CColorPicker(labels, kFillColorId);
    fillColor->SetAutomaticText("None");
    fillColor->SetColor(state.m_fillColor);
    AddRow(labelsGrid, labels, "Position:", position);
    AddRow(labelsGrid, labels, "Count from:", origin);
    AddRow(labelsGrid, labels, "Format:", format);
    AddRow(labelsGrid, labels, "Font:", font);
    AddRow(labelsGrid, labels, "Size:", size);
    AddRow(labelsGrid, labels, "Align:", align);
    AddRow(labelsGrid, labels, "Text:", textColor);
    AddRow(labelsGrid, labels, "Fill:", fillColor);
    labelsBox->Add(labelsGrid, 0, wxALL, 4);
    auto* fullRange = new wxCheckBox(labels, kFullRangeId, "Show full date range");
    fullRange->SetValue(state.m_fullRange);
    auto* bold = new wxCheckBox(labels, kBoldId, "Bold");
    bold->SetValue(state.m_bold);
    auto* italic = new wxCheckBox(labels, kItalicId, "Italic");
    italic->SetValue(state.m_italic);
    auto* underline = new wxCheckBox(labels, kUnderlineId, "Underline");
    underline->SetValue(state.m_underline);
    auto* flagsRow = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* box : {static_cast<wxWindow*>(fullRange), static_cast<wxWindow*>(bold),
                          static_cast<wxWindow*>(italic), static_cast<wxWindow*>(underline)})
        flagsRow->Add(box, 0, wxRIGHT, 8);
    labelsBox->Add(flagsRow, 0, wxALL, 4);
    labelsBox->Add(new wxButton(labels, kMarginsId, "Margins..."), 0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
    // The toolkit takes ids below 32767 only: Help carries the toolkit's own id.
    buttons->Add(new wxButton(&dialog, wxID_HELP, "Help"), 0);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(bandsBox, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(linesBox, 0, wxEXPAND);
    columns->Add(left, 0, wxRIGHT, 8);
    columns->Add(labelsBox, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 0, wxALL, 8);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    // Sizes the dialog to its contents, so it has to follow the last control added to the sizers.
    dialog.SetSizerAndFit(sizer);

    // Asks the state, not the controls, so it must run after the state has learned of a change.
    // The direct call below sets the starting condition; a disabled choice still has its selection
    // stored on OK.
    auto enableOrigin = [&state, origin]() { origin->Enable(state.IsCountFromEnabled()); };
    enableOrigin();
    // The state takes the new units first, since the format list is then read from it again. Set
    // drops the old selection, so it is restored from m_format, or cleared when the index is past
    // the new list: 5 with four formats selects nothing. Selecting from code sends no choice
    // event, so the format handler does not run and enableOrigin is called here.
    units->Bind(wxEVT_CHOICE, [&state, format, enableOrigin](wxCommandEvent& event) {
        state.OnUnitsChanged(event.GetSelection());
        format->Set(ToArray(state.Formats()));
        format->SetSelection(state.m_format < static_cast<int>(format->GetCount()) ? state.m_format : wxNOT_FOUND);
        enableOrigin();
    });
    format->Bind(wxEVT_CHOICE, [&state, enableOrigin](wxCommandEvent& event) {
        state.OnFormatChanged(event.GetSelection());
        enableOrigin();
    });
    // Reads the text box before stepping, so a number typed but not yet stored is the one that
    // SpinCount changes, and then shows the state's new text.
    auto step = [&state, count](int delta) {
        state.m_countText = count->GetValue().utf8_string();
        state.SpinCount(delta);
        count->SetValue(wxString::FromUTF8(state.m_countText));
    };
    // The veto keeps the button's own position where it was: the count lives in the text box, and
    // the button only reports a direction.
    spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
        step(1);
        event.Veto();
    });
    spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
        step(-1);
        event.Veto();
    });
    // The button sits inside the Labels box, but command events travel up through the parents, so
    // the dialog can catch this one by id. The paddings go straight into the state, as no control
    // here holds them, and the OK handler does not copy them.
    dialog.Bind(wxEVT_BUTTON, [&state, &dialog](wxCommandEvent&) { EditPaddings(&dialog, state, state.m_paddings); },
                kMarginsId);

    // Nothing but the count text is written before Validate accepts it. On refusal the handler
    // returns without Skip, so the toolkit's own OK handling does not run and the dialog stays
    // open with the count selected for retyping.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        state.m_countText = count->GetValue().utf8_string();
        std::string message;
        if (!state.Validate(message)) {
            wxMessageBox(wxString::FromUTF8(message), "Format Timescale", wxOK | wxICON_WARNING, &dialog);
            count->SetFocus();
            count->SelectAll();
            return;
        }
        // The index chosen among FieldTitles is used in FieldIds, so both lists must keep the same
        // order and length. With no selection the field stays as it was, unlike the units,
        // position, format, origin and alignment, which then store wxNOT_FOUND.
        const int fieldIndex = field->GetSelection();
        if (fieldIndex != wxNOT_FOUND)
            state.m_field = state.FieldIds()[static_cast<std::size_t>(fieldIndex)];
        state.m_units = units->GetSelection();
        state.m_position = position->GetSelection();
        state.m_format = format->GetSelection();
        state.m_origin = origin->GetSelection();
        state.m_hideEmpty = hideEmpty->GetValue();
        state.m_fullRange = fullRange->GetValue();
        state.m_linePenStyle = lineStyle->GetLineStyle();
        state.m_lineWidth = lineStyle->GetLineWidth();
        state.m_lineColor = lineColor->GetColor();
        // The font is kept by name, not by index; no selection is stored as an empty name.
        state.m_fontName = font->GetSelection() == wxNOT_FOUND ? std::string() : font->GetStringSelection().utf8_string();
        state.m_fontSizeText = size->GetValue().utf8_string();
        state.m_align = align->GetSelection();
        state.m_bold = bold->GetValue();
        state.m_italic = italic->GetValue();
        state.m_underline = underline->GetValue();
        state.m_textColor = textColor->GetColor();
        state.m_fillColor = fillColor->GetColor();
        // Lets the toolkit's default OK handling go on and end the modal loop with wxID_OK.
        event.Skip();
    }, wxID_OK);
    return dialog.ShowModal() == wxID_OK;
}
