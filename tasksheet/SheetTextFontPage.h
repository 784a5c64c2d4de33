#pragma once

#include "tasksheet/FontChoices.h"
#include "tasksheet/SheetTextStylePage.h"

#include <string>

// The Text page (598) of the Text Styles dialog: the text policy and, for the selected
// categories, the face, size, bold, italic, underline and text colour. Each choice is written
// into the selected categories at once; a value the categories do not share shows mixed and is
// written only once the user picks it.
class CSheetTextFontPage : public CSheetTextStylePage
{
public:
    using CSheetTextStylePage::CSheetTextStylePage;

    // A colour chosen in the picker, a face or a size chosen in its box.
    void OnColorChosen(COLORREF color) { Choose(&SCellFormatValues::textColor, color); }
    void OnFontChosen(const std::string& faceName) { Choose(&SCellFormatValues::faceName, faceName); }
    void OnSizeChosen(const std::string& sizeText) { Choose(&SCellFormatValues::sizeText, sizeText); }
    // Text typed into the size box, written with the next choice.
    void OnSizeTyped(const std::string& sizeText) { m_values.sizeText = sizeText; }
    // Bold, Italic or Underline clicked: the box turns two-state (it never offers the mixed
    // state again), checked unless it was checked, and the selected categories follow.
    void OnEmphasisClicked(int emphasis);
    bool IsThreeState(int emphasis) const { return m_boxes.IsThreeState(emphasis); }

    // The faces and sizes offered; a shown face or size they do not list shows no choice.
    CFontChoices m_fonts;

protected:
    SCellFormatValues ValuesToWrite() const override;

private:
    CEmphasisBoxes m_boxes;
};
