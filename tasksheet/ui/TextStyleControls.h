#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class CColorPicker;
class CFontChoices;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxFlexGridSizer;
class wxListBox;
class wxSizer;
class wxWindow;
struct SCellFormatValues;

// The font families the toolkit offers, as the text-style dialogs list them.
std::vector<std::string> ToolkitFontFamilies();

// The face (454), size (455), Bold, Italic, Underline (456-458) and, where a dialog has it, the
// rotation (452) controls of the task sheet's text-style dialogs. They show a dialog state's
// values and hand each choice to it; after each choice they show the values again, so that the
// state alone decides what the boxes hold.
class CTextStyleControls
{
public:
    // What a dialog state does with the choices.
    struct SHandlers
    {
        std::function<void(const std::string&)> faceChosen;
        std::function<void(const std::string&)> sizeChosen;
        std::function<void(const std::string&)> sizeTyped;
        std::function<void(int emphasis)> emphasisClicked;
        std::function<void(int rotation)> rotationChosen; // none: no rotation box
        // After each choice: the values shown again.
        std::function<void()> changed;
    };

    // The handlers that hand each choice to a state of a dialog that writes its choices at once
    // (OnFontChosen, OnSizeChosen, OnSizeTyped, OnEmphasisClicked), then show it again.
    template <class State>
    static SHandlers HandlersOf(State& state, std::function<void()> changed)
    {
        SHandlers handlers;
        handlers.faceChosen = [&state](const std::string& face) { state.OnFontChosen(face); };
        handlers.sizeChosen = [&state](const std::string& size) { state.OnSizeChosen(size); };
        handlers.sizeTyped = [&state](const std::string& size) { state.OnSizeTyped(size); };
        handlers.emphasisClicked = [&state](int box) { state.OnEmphasisClicked(box); };
        handlers.changed = std::move(changed);
        return handlers;
    }

    // The controls made on the parent, their labelled rows added to the grid sizer and the
    // emphasis boxes to the row sizer.
    CTextStyleControls(wxWindow* parent, wxFlexGridSizer* rows, wxSizer* emphasisRow, const CFontChoices& fonts,
                       SHandlers handlers);
    // The values shown: a face or size the lists lack shows no choice (the size as typed text),
    // the emphasis boxes in their three states, the rotation (none when mixed).
    void Show(const SCellFormatValues& values);

private:
    const CFontChoices& m_fonts;
    wxChoice* m_face = nullptr;
    wxComboBox* m_size = nullptr;
    std::array<wxCheckBox*, 3> m_emphasis{};
    wxChoice* m_rotation = nullptr;
    bool m_showing = false;
};

// A labelled colour picker row of a text-style dialog, its automatic entry's text given ("" for
// none); `chosen` hears each colour picked.
CColorPicker* AddColorRow(wxWindow* parent, wxFlexGridSizer* rows, int id, const char* label,
                          const std::string& automaticText, std::function<void(unsigned)> chosen);

// A list of several selectable items (1000): the selection shown, and each new selection (the
// items' positions) handed on.
wxListBox* MakeSelectionList(wxWindow* parent, const std::vector<std::string>& items,
                             std::function<void(const std::vector<int>&)> selected);
// The list shows a selection (the positions marked).
void ShowListSelection(wxListBox* list, const std::vector<int>& selected);
