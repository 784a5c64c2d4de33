#pragma once

#include "tasksheet/CellFormatValues.h"
#include "tasksheet/FontChoices.h"
#include "tasksheet/ListSelection.h"
#include "viewstyles/SheetCellStyle.h"

#include <string>
#include <utility>
#include <vector>

// The Swim Lane Columns dialog's state without the toolkit: working copies of the 21 lane
// header cell styles ("Project Summary", "Column 1" ... "Column 20"; CTaskSheetViewStyle's
// SwimlaneHeaderCategory), the lanes selected, the values they share and the horizontal-text
// switch. Every choice is written into the selected lanes at once; a value the lanes do not
// share shows mixed and is written only once the user picks it. The caller loads the lanes and
// the switch, runs the dialog and after OK reads both back.
class CSwimlaneHeaderFormatDlg
{
public:
    static constexpr int kLaneCount = 21;

    static const std::vector<std::string>& RotationNames();
    // "Project Summary", "Column 1" ... "Column 20".
    static std::vector<std::string> LaneNames();

    // The lanes' cell styles in level order (a list of another length: the assertion line, and
    // the lanes it has, the others default) and `horiztext`.
    void Load(const std::vector<CSheetCellStyle>& lanes, bool horizontalText);
    const std::vector<CSheetCellStyle>& Lanes() const { return m_lanes; }

    // Set-up: the first lane selected and its values shown.
    void OnInitDialog();
    // The list's new selection (lane numbers); "Select All". The shared values follow.
    void OnSelectionChanged(const std::vector<int>& lanes);
    void OnSelectAll();
    const CListSelection& Selection() const { return m_selection; }
    const SCellFormatValues& Values() const { return m_values; }

    // Choices, each written into the selected lanes: the three colours, the face, the size,
    // the rotation (0°, 90°, 270°).
    void OnTextColorChosen(COLORREF color) { Choose(&SCellFormatValues::textColor, color); }
    void OnFillColorChosen(COLORREF color) { Choose(&SCellFormatValues::fillColor, color); }
    void OnAltFillColorChosen(COLORREF color) { Choose(&SCellFormatValues::altFillColor, color); }
    void OnFontChosen(const std::string& faceName) { Choose(&SCellFormatValues::faceName, faceName); }
    void OnSizeChosen(const std::string& sizeText) { Choose(&SCellFormatValues::sizeText, sizeText); }
    void OnSizeTyped(const std::string& sizeText) { m_values.sizeText = sizeText; }
    void OnRotationChosen(int rotation) { Choose(&SCellFormatValues::rotation, rotation); }
    // Bold, Italic or Underline clicked: the box turns two-state, checked unless it was checked,
    // and the selected lanes follow.
    void OnEmphasisClicked(int emphasis);
    bool IsThreeState(int emphasis) const { return m_boxes.IsThreeState(emphasis); }

    // The faces and sizes offered; a shown face or size they do not list shows no choice.
    CFontChoices m_fonts;
    bool m_horizontalText = false;

private:
    void RecomputeValues();
    void Apply();
    // A choice: the value shown, then written into the selected lanes.
    template <class T>
    void Choose(T SCellFormatValues::*value, T chosen)
    {
        m_values.*value = std::move(chosen);
        Apply();
    }

    std::vector<CSheetCellStyle> m_lanes = std::vector<CSheetCellStyle>(kLaneCount);
    CListSelection m_selection;
    SCellFormatValues m_values = SCellFormatValues::Mixed();
    CEmphasisBoxes m_boxes;
};
