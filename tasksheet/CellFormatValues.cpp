/*
 * Translates between a cell style's colours, negative font size and flag bits and the values a
 * dialog shows. CommonLaneFormat reads the first cell and merges the others into it one by one;
 * CEmphasisBoxes changes emphasis states on clicks; ApplyLaneFormat writes the result back to a
 * cell. The mixed markers run through all of these steps: merging sets them, and applying skips
 * them.
 */
#include "tasksheet/CellFormatValues.h"

#include "records/FontSet.h"
#include "values/TextHelpers.h"
#include "viewstyles/SheetCellStyle.h"

#include <cstdint>

namespace {

// Indexed by the Emphasis enumerators, so the order has to stay bold, italic, underline.
constexpr std::uint8_t kEmphasisBits[SCellFormatValues::kEmphasisCount] = {FSF_BOLD, FSF_ITALIC, FSF_UNDERLINE};
constexpr std::uint8_t kOrientationBits = FSF_TOP_BOTTOM | FSF_BOTTOM_TOP;

template <class T>
void MergeValue(T& common, const T& other, const T& mixed)
{
    // Mixed is final: sizes "8" and "10" give "", and a third "8" differs from "" and sets ""
    // again. The order of the cells therefore doesn't matter.
    if (common != other)
        common = mixed;
}

void MergeColor(COLORREF& common, COLORREF other) { MergeValue(common, other, kColorMixed); }

void SetColorUnlessMixed(COLORREF value, COLORREF& target)
{
    if (value != kColorMixed)
        target = value;
}

} // namespace

SCellFormatValues SCellFormatValues::Mixed()
{
    SCellFormatValues values;
    values.textColor = values.fillColor = values.altFillColor = kColorMixed;
    values.rotation = kMixedRotation;
    values.emphasis.fill(kMixedCheck);
    return values;
}

void SCellFormatValues::MergeWith(const SCellFormatValues& other)
{
    MergeColor(textColor, other.textColor);
    MergeColor(fillColor, other.fillColor);
    MergeColor(altFillColor, other.altFillColor);
    MergeValue(faceName, other.faceName, std::string());
    MergeValue(sizeText, other.sizeText, std::string());
    // The cast makes T deduce as int from all three arguments; the bare enumerator has its own
    // type and would not compile.
    MergeValue(rotation, other.rotation, static_cast<int>(kMixedRotation));
    for (int i = 0; i < kEmphasisCount; ++i)
        MergeValue(emphasis[static_cast<std::size_t>(i)], other.emphasis[static_cast<std::size_t>(i)],
                   static_cast<int>(kMixedCheck));
}

bool CEmphasisBoxes::Click(SCellFormatValues& values, int emphasis)
{
    if (emphasis < 0 || emphasis >= SCellFormatValues::kEmphasisCount)
        return false;
    const auto index = static_cast<std::size_t>(emphasis);
    // A mixed box goes 2, 1, 0, 1 on repeated clicks. It can't return to 2, which is why the box
    // is made two-state below.
    values.emphasis[index] = SCellFormatValues::ClickedState(values.emphasis[index]);
    m_threeState[index] = false;
    return true;
}

bool CEmphasisBoxes::IsThreeState(int emphasis) const
{
    // The range tests come first, so a number that names no box gives false without touching the
    // array.
    return emphasis >= 0 && emphasis < SCellFormatValues::kEmphasisCount && m_threeState[static_cast<std::size_t>(emphasis)];
}

SCellFormatValues CommonLaneFormat(const std::vector<const CSheetCellStyle*>& cells)
{
    // front() needs at least one cell, so the empty list is answered before it.
    if (cells.empty())
        return SCellFormatValues::Mixed();
    SCellFormatValues common = ReadLaneFormat(*cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i)
        common.MergeWith(ReadLaneFormat(*cells[i]));
    return common;
}

SCellFormatValues ReadLaneFormat(const CSheetCellStyle& cell)
{
    SCellFormatValues values;
    values.textColor = cell.m_fontColor;
    values.fillColor = cell.m_fillColor;
    values.altFillColor = cell.m_altFillColor;
    values.faceName = cell.m_font.m_faceName;
    // The font holds the size negated: -8 is shown as "8". Widening before the negation leaves
    // room for the positive counterpart of the lowest 32-bit value.
    values.sizeText = std::to_string(-static_cast<long long>(cell.m_font.m_size));
    const std::uint8_t flags = cell.m_font.m_flags;
    values.rotation = (flags & FSF_TOP_BOTTOM)   ? SCellFormatValues::kRotate90
                      : (flags & FSF_BOTTOM_TOP) ? SCellFormatValues::kRotate270
                                                 : SCellFormatValues::kRotate0;
    for (int i = 0; i < SCellFormatValues::kEmphasisCount; ++i)
        values.emphasis[static_cast<std::size_t>(i)] =
            (flags & kEmphasisBits[i]) ? SCellFormatValues::kChecked : SCellFormatValues::kUnchecked;
    return values;
}

void ApplyLaneFormat(const SCellFormatValues& values, CSheetCellStyle& cell)
{
    SetColorUnlessMixed(values.textColor, cell.m_fontColor);
    SetColorUnlessMixed(values.fillColor, cell.m_fillColor);
    SetColorUnlessMixed(values.altFillColor, cell.m_altFillColor);
    CFontStyle& font = cell.m_font;
    if (!values.faceName.empty())
        font.m_faceName = values.faceName;
    int points = 0;
    // Restores the negative form that ReadLaneFormat turned round: "12" is stored as -12. An
    // empty, mixed size leaves m_size alone.
    if (ParseInteger(values.sizeText, points) && points > 0)
        font.m_size = -points;
    // Works on a copy that still holds the cell's own orientation bits, which the mixed rotation
    // case reads further down.
    std::uint8_t flags = font.m_flags;
    for (int i = 0; i < SCellFormatValues::kEmphasisCount; ++i) {
        // A mixed state matches neither branch, so that bit stays as the cell has it.
        const int state = values.emphasis[static_cast<std::size_t>(i)];
        if (state == SCellFormatValues::kChecked)
            flags |= kEmphasisBits[i];
        else if (state == SCellFormatValues::kUnchecked)
            flags &= static_cast<std::uint8_t>(~kEmphasisBits[i]);
    }
    std::uint8_t orientation = 0;
    switch (values.rotation) {
    case SCellFormatValues::kRotate90: orientation = FSF_TOP_BOTTOM; break;
    case SCellFormatValues::kRotate270: orientation = FSF_BOTTOM_TOP; break;
    case SCellFormatValues::kMixedRotation:
        // Keeps a single direction: a cell with both bits (0x30) comes out with 0x10, the same one
        // that ReadLaneFormat reports as 90°.
        orientation = (flags & FSF_TOP_BOTTOM) ? FSF_TOP_BOTTOM : (flags & FSF_BOTTOM_TOP);
        break;
    // kRotate0 lands here and leaves orientation 0, which clears both bits.
    default: break;
    }
    // Replaces just the two orientation bits; the other flags, strikeout among them, pass through.
    font.m_flags = static_cast<std::uint8_t>((flags & ~kOrientationBits) | orientation);
}
