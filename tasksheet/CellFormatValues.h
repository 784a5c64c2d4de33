#pragma once

#include "values/ColorText.h"

#include <array>
#include <string>
#include <vector>

class CSheetCellStyle;

// What the text-style dialogs of the task sheet show of one cell style or of several at once:
// the text, fill and alternate fill colours, the face, the size, the rotation and the three
// emphasis states. Where the cells shown differ a value is mixed (colour kColorMixed, face and
// size empty, check state 2, rotation -1), and writing the values leaves each cell's own there.
struct SCellFormatValues
{
    enum Check : int { kUnchecked = 0, kChecked = 1, kMixedCheck = 2 };
    // Rotation choices: 0°, 90° (top to bottom, 0x10), 270° (bottom to top, 0x20).
    enum Rotation : int { kMixedRotation = -1, kRotate0 = 0, kRotate90 = 1, kRotate270 = 2 };
    // The emphasis boxes, in the dialogs' order.
    enum Emphasis : int { kBold = 0, kItalic = 1, kUnderline = 2, kEmphasisCount = 3 };

    COLORREF textColor = 0;
    COLORREF fillColor = 0xFFFFFF;
    COLORREF altFillColor = kColorDefault;
    std::string faceName;
    std::string sizeText;  // whole points as shown: "8"
    int rotation = kRotate0;
    std::array<int, kEmphasisCount> emphasis{};  // bold, italic, underline: a Check each

    // Every value mixed: what nothing selected shows and what writes nothing.
    static SCellFormatValues Mixed();
    // Every value in which `other` differs becomes mixed.
    void MergeWith(const SCellFormatValues& other);
    // The state a click on an emphasis box leaves: checked, or unchecked when it was checked
    // (a mixed box becomes checked).
    static int ClickedState(int state) { return state == kChecked ? kUnchecked : kChecked; }
};

// The emphasis boxes of a dialog that shows several cells at once: each is three-state (it can
// show the mixed state) until it is clicked, then two-state.
class CEmphasisBoxes
{
public:
    // A click on a box: it turns two-state and its state in the values becomes
    // ClickedState. False (nothing changed) for a number that names no box.
    bool Click(SCellFormatValues& values, int emphasis);
    bool IsThreeState(int emphasis) const;

private:
    std::array<bool, SCellFormatValues::kEmphasisCount> m_threeState{true, true, true};
};

// The values the cells share, mixed where they differ; all mixed for no cells.
SCellFormatValues CommonLaneFormat(const std::vector<const CSheetCellStyle*>& cells);
// The values of one cell style, none mixed; the rotation from the orientation bits (0x10
// gives 90°, else 0x20 gives 270°, else 0°).
SCellFormatValues ReadLaneFormat(const CSheetCellStyle& cell);
// Writes the values that are not mixed into the cell style: the colours, the face, the size
// (a size text that is no whole number above 0 keeps the cell's size), the emphasis bits and
// the orientation rebuilt from the rotation (a mixed rotation keeps the cell's own: 0x10 when
// it has it, else 0x20 when it has it). Strikeout is kept.
void ApplyLaneFormat(const SCellFormatValues& values, CSheetCellStyle& cell);
