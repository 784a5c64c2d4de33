/*
 * Shows two modal dialogs that edit lane header formats with the same kinds of font and colour
 * controls. In the one for several lanes, colour choices and lane selections go through methods of
 * the state, and a local function named show then fills the controls again, since what they
 * display depends on the selected lanes. In the one for a single lane, the handlers write straight
 * into the state's values, and only emphasis goes through a method. Both change the state while
 * they are open, so the returned bool, not the state, tells whether the user pressed OK.
 */
#include "tasksheet/ui/SwimlaneDialogs.h"

#include "platform/ui/ColorPicker.h"
#include "tasksheet/SwimlaneHeaderFormatDlg.h"
#include "tasksheet/SwimlaneSingleFormatDlg.h"
#include "tasksheet/ui/TextStyleControls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <array>
#include <functional>
#include <memory>

namespace {

enum : int {
    kHeadersDialogId = 393,
    kHeaderDialogId = 1154,
    kHorizontalTextId = 411,
    kTextColorId = 1001,
    kFillColorId = 1002,
    kAltFillColorId = 1003,
    kSelectAllId = 1004,
};

// The three colour pickers of a lane dialog, in a column; each colour picked is handed on.
struct SLaneColors
{
    std::array<CColorPicker*, 3> pickers{}; // text, fill, alternate fill

    // A handler in the wrong slot would colour the wrong part, as nothing but its place in the
    // array ties it to a picker.
    SLaneColors(wxWindow* parent, wxFlexGridSizer* rows, const std::array<std::function<void(COLORREF)>, 3>& chosen)
    {
        pickers[0] = AddColorRow(parent, rows, kTextColorId, "&Text:", "", chosen[0]);
        pickers[1] = AddColorRow(parent, rows, kFillColorId, "Fi&ll:", "", chosen[1]);
        pickers[2] = AddColorRow(parent, rows, kAltFillColorId, "AltFill", "None", chosen[2]);
    }
    void Show(const SCellFormatValues& values) const
    {
        pickers[0]->SetColor(values.textColor);
        pickers[1]->SetColor(values.fillColor);
        pickers[2]->SetColor(values.altFillColor);
    }
};

// The buttons need no handlers here: wxDialog itself ends a modal run on wxID_OK and wxID_CANCEL.
wxSizer* DialogButtons(wxDialog& dialog)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0);
    return buttons;
}

} // namespace

bool RunSwimlaneHeadersDialog(wxWindow* parent, CSwimlaneHeaderFormatDlg& state)
{
    // The families must be in m_fonts before the text controls are built from it.
    state.m_fonts.SetFamilies(ToolkitFontFamilies());
    state.OnInitDialog();
    wxDialog dialog(parent, kHeadersDialogId, "Swim Lane Columns");

    // Declared empty because show refers to them and the handlers need show before the objects can
    // be made. Both must be filled before show first runs. Being declared after the dialog, they
    // are destroyed before it.
    std::unique_ptr<CTextStyleControls> fonts;
    std::unique_ptr<SLaneColors> colors;
    auto show = [&] {
        fonts->Show(state.Values());
        colors->Show(state.Values());
    };
    auto* fontRows = new wxFlexGridSizer(2, 4, 8);
    auto* emphasis = new wxBoxSizer(wxHORIZONTAL);
    CTextStyleControls::SHandlers handlers = CTextStyleControls::HandlersOf(state, show);
    handlers.rotationChosen = [&state](int rotation) { state.OnRotationChosen(rotation); };
    fonts = std::make_unique<CTextStyleControls>(&dialog, fontRows, emphasis, state.m_fonts, handlers);
    auto* horizontal = new wxCheckBox(&dialog, kHorizontalTextId, "Horizontal Text");
    horizontal->SetValue(state.m_horizontalText);

    auto* colorsBox = new wxStaticBoxSizer(wxHORIZONTAL, &dialog, "Colors");
    wxWindow* group = colorsBox->GetStaticBox();
    auto* list = MakeSelectionList(group, CSwimlaneHeaderFormatDlg::LaneNames(), [&](const std::vector<int>& lanes) {
        state.OnSelectionChanged(lanes);
        show();
    });
    auto* selectAll = new wxButton(group, kSelectAllId, "Select All");
    selectAll->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        // The state selects first and the list is then set from it, so both hold the same lanes.
        state.OnSelectAll();
        ShowListSelection(list, state.Selection().Items());
        show();
    });
    auto* colorRows = new wxFlexGridSizer(2, 4, 8);
    // Makes a picker's handler from a state method. The parameter choose ends with this call, so
    // it must be copied; the copy of show still refers to the fonts and colors above. Picking a
    // fill colour thus runs OnFillColorChosen and then refreshes the fonts and the three pickers.
    auto chosen = [&](void (CSwimlaneHeaderFormatDlg::*choose)(COLORREF)) {
        return [&state, choose, show](COLORREF color) {
            (state.*choose)(color);
            show();
        };
    };
    colors = std::make_unique<SLaneColors>(
        group, colorRows,
        std::array<std::function<void(COLORREF)>, 3>{chosen(&CSwimlaneHeaderFormatDlg::OnTextColorChosen),
                                                     chosen(&CSwimlaneHeaderFormatDlg::OnFillColorChosen),
                                                     chosen(&CSwimlaneHeaderFormatDlg::OnAltFillColorChosen)});
    ShowListSelection(list, state.Selection().Items());
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    listColumn->Add(list, 1, wxEXPAND | wxBOTTOM, 4);
    listColumn->Add(selectAll, 0);
    colorsBox->Add(listColumn, 1, wxEXPAND | wxALL, 4);
    colorsBox->Add(colorRows, 0, wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fontRows, 0, wxALL, 8);
    sizer->Add(emphasis, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(horizontal, 0, wxALL, 8);
    sizer->Add(colorsBox, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(DialogButtons(dialog), 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    show();

    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        // Horizontal Text has no handler of its own, so it alone is read here; Skip lets the
        // dialog close.
        state.m_horizontalText = horizontal->GetValue();
        event.Skip();
    }, wxID_OK);
    return dialog.ShowModal() == wxID_OK;
}

bool RunSwimlaneHeaderDialog(wxWindow* parent, CSwimlaneSingleFormatDlg& state)
{
    state.m_fonts.SetFamilies(ToolkitFontFamilies());
    wxDialog dialog(parent, kHeaderDialogId, "Swim Lane Column Format");

    // The state keeps what the controls show; the lane's style is written only after OK.
    SCellFormatValues& values = state.m_values;
    std::unique_ptr<CTextStyleControls> fonts;
    auto* fontRows = new wxFlexGridSizer(2, 4, 8);
    auto* emphasis = new wxBoxSizer(wxHORIZONTAL);
    CTextStyleControls::SHandlers handlers;
    handlers.faceChosen = [&values](const std::string& face) { values.faceName = face; };
    handlers.sizeChosen = [&values](const std::string& size) { values.sizeText = size; };
    // A size typed and a size picked are stored alike, as text, with no check here.
    handlers.sizeTyped = handlers.sizeChosen;
    handlers.emphasisClicked = [&state](int box) { state.OnEmphasisClicked(box); };
    handlers.rotationChosen = [&values](int rotation) { values.rotation = rotation; };
    // The pointer is still empty here: the lambda refers to the pointer itself and so sees the
    // object the next statement puts in.
    handlers.changed = [&] { fonts->Show(values); };
    fonts = std::make_unique<CTextStyleControls>(&dialog, fontRows, emphasis, state.m_fonts, handlers);
    auto* colorRows = new wxFlexGridSizer(2, 4, 8);
    const SLaneColors colors(&dialog, colorRows,
                             {[&values](COLORREF color) { values.textColor = color; },
                              [&values](COLORREF color) { values.fillColor = color; },
                              [&values](COLORREF color) { values.altFillColor = color; }});
    fonts->Show(values);
    colors.Show(values);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fontRows, 0, wxALL, 8);
    sizer->Add(emphasis, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(colorRows, 0, wxALL, 8);
    sizer->Add(DialogButtons(dialog), 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    // No handler for OK is bound, as the lambdas above have kept state.m_values up to date; after
    // Cancel it holds the edits as well.
    return dialog.ShowModal() == wxID_OK;
}
