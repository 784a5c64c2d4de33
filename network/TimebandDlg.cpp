/*
 * Moves one band's settings between a CTimebandStyle and plain dialog members, and supplies the
 * lists those members are picked from. FillLists and LoadFromStyle each end by rebuilding the
 * format list, so it is right whichever of the two runs last. Units are counted from zero here and
 * from one in the style, and several flags and sizes are turned round on the way in and back again
 * on the way out. The count is edited as text and becomes a number in Validate, which is the
 * number StoreToStyle writes.
 */
#include "network/TimebandDlg.h"

#include "network/DialogIntegers.h"
#include "records/FieldChoices.h"
#include "records/ProjectRecords.h"
#include "viewstyles/TimebandStyle.h"

#include <algorithm>

// The order is part of the data: m_units is an index into this list, and the style holds that
// index plus one. "Weeks" is index 2 here and 3 in the style.
const std::vector<std::string>& CTimebandDlg::UnitNames()
{
    static const std::vector<std::string> names{"Hours", "Days", "Weeks", "Months", "Quarters", "Half Years", "Years"};
    return names;
}

const std::vector<std::string>& CTimebandDlg::PositionNames()
{
    static const std::vector<std::string> names{"Top", "Bottom", "Top and Bottom"};
    return names;
}

const std::vector<std::string>& CTimebandDlg::OriginNames()
{
    static const std::vector<std::string> names{"Project Start", "Project Finish", "Earliest Task", "Latest Task",
                                                "Today"};
    return names;
}

// The sizes are strings because SizeSelection compares them with the typed text. A size outside
// the list, such as "13", shows no selection but is still stored.
const std::vector<std::string>& CTimebandDlg::SizeNames()
{
    static const std::vector<std::string> names{"6",  "8",  "9",  "10", "11", "12", "14", "16", "18",
                                                "20", "22", "24", "26", "28", "36", "48", "72"};
    return names;
}

const std::vector<std::string>& CTimebandDlg::AlignNames()
{
    static const std::vector<std::string> names{"Left", "Center", "Right"};
    return names;
}

void CTimebandDlg::FillLists(const CProjectRecords* records, std::vector<std::string> fontNames)
{
    // The pointer is kept, not just used here: a later change of units reads the project's
    // settings through it, so the project must outlive its use by the dialog.
    m_records = records;
    m_fieldTitles.clear();
    m_fieldIds.clear();
    SFieldChoiceOptions options;
    options.datesOnly = true;
    CollectFieldChoices(m_fieldTitles, m_fieldIds, options, records);
    // std::unique drops only neighbouring duplicates, so the sort has to come first: B, A, B
    // becomes A, B, B and then A, B.
    std::sort(fontNames.begin(), fontNames.end());
    fontNames.erase(std::unique(fontNames.begin(), fontNames.end()), fontNames.end());
    m_fontNames = std::move(fontNames);
    FillFormats();
}

void CTimebandDlg::FillFormats()
{
    // Clearing first leaves the list empty when there is no project or the units are -1.
    m_formats.clear();
    if (m_records && m_units >= 0)
        m_records->Settings().DisplayDates().ListTickLabelFormats(m_units + 1, m_formats, false);
}

void CTimebandDlg::LoadFromStyle(const CTimebandStyle& style)
{
    m_field = style.m_field;
    const int units = style.m_units - 1;
    // Units outside the list become -1: 3 gives index 2, while 0 and 8 both give -1.
    m_units = units >= 0 && units < static_cast<int>(UnitNames().size()) ? units : -1;
    m_count = style.m_count;
    m_countText = std::to_string(style.m_count);
    m_position = style.m_position;
    m_format = style.m_format;
    m_origin = style.m_origin;
    m_hideEmpty = !style.m_empty;
    m_fullRange = style.m_range;
    m_bandsHidden = false;
    m_lineColor = style.m_lineColor;
    m_linePenStyle = style.m_lineStyle;
    m_lineWidth = style.m_lineWidth;
    const CCellStyle& cell = style.m_headerCell;
    m_fontName = cell.m_font.m_faceName;
    // The style holds the font size negated, so -8 shows as "8"; StoreToStyle negates it again.
    m_fontSizeText = std::to_string(-cell.m_font.m_size);
    m_align = cell.m_halign;
    m_bold = cell.m_font.IsBold();
    m_italic = cell.m_font.IsItalic();
    m_underline = cell.m_font.IsUnderline();
    m_textColor = cell.m_color;
    m_fillColor = cell.m_bkcolor == kColorNone ? kPickerNoColor : cell.m_bkcolor;
    m_paddings = {cell.m_leftPadding, cell.m_topPadding, cell.m_rightPadding, cell.m_bottomPadding};
    // This must follow the assignment of m_units, which decides the formats listed.
    FillFormats();
}

void CTimebandDlg::StoreToStyle(CTimebandStyle& style) const
{
    style.m_field = m_field;
    style.m_units = m_units + 1;
    style.m_count = m_count;
    style.m_position = m_position;
    style.m_format = m_format;
    style.m_origin = m_origin;
    style.m_empty = !m_hideEmpty;
    style.m_range = m_fullRange;
    style.m_show = !m_bandsHidden;
    style.m_lineColor = m_lineColor;
    style.m_lineStyle = m_linePenStyle;
    style.m_lineWidth = m_lineWidth;
    CCellStyle& cell = style.m_headerCell;
    // The name is stored only if it is in the font list; otherwise the style gets an empty face
    // name. FillLists must therefore have run before a store.
    const int font = FontSelection();
    cell.m_font.m_faceName = font >= 0 ? m_fontNames[static_cast<std::size_t>(font)] : std::string();
    int size = 0;
    if (!ReadDialogInteger(m_fontSizeText, size))
        size = 0;
    cell.m_font.m_size = -size;
    // Bold, italic and underline come from the dialog; strikeout and orientation stay.
    auto flags = static_cast<std::uint8_t>(cell.m_font.m_flags & ~(FSF_BOLD | FSF_ITALIC | FSF_UNDERLINE));
    if (m_bold)
        flags |= FSF_BOLD;
    if (m_italic)
        flags |= FSF_ITALIC;
    if (m_underline)
        flags |= FSF_UNDERLINE;
    cell.m_font.m_flags = flags;
    cell.m_halign = m_align;
    cell.m_color = m_textColor;
    cell.m_bkcolor = m_fillColor == kPickerNoColor ? kColorNone : m_fillColor;
    cell.m_leftPadding = m_paddings[0];
    cell.m_topPadding = m_paddings[1];
    cell.m_rightPadding = m_paddings[2];
    cell.m_bottomPadding = m_paddings[3];
}

void CTimebandDlg::OnUnitsChanged(int index)
{
    m_units = index;
    // A format index belongs to the old unit's list, so it is reset rather than carried over.
    // Index 4 also lies outside 1-3, which turns "Count from" off.
    m_format = 4;
    FillFormats();
}

void CTimebandDlg::SpinCount(int delta)
{
    int value = m_count;
    // The step starts from the typed text, or from m_count if that is unreadable. Only the text
    // changes: "5" with -1 gives "4", and "999" with +1 stays "999".
    if (!ReadDialogInteger(m_countText, value))
        value = m_count;
    value = std::clamp(value + delta, kMinCount, kMaxCount);
    m_countText = std::to_string(value);
}

bool CTimebandDlg::Validate(std::string& message)
{
    return ReadDialogIntegerInRange(m_countText, kMinCount, kMaxCount, m_count, message);
}

namespace {

int IndexOf(const std::vector<std::string>& list, const std::string& text)
{
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

int CTimebandDlg::FontSelection() const
{
    return IndexOf(m_fontNames, m_fontName);
}

int CTimebandDlg::SizeSelection() const
{
    return IndexOf(SizeNames(), m_fontSizeText);
}

int CTimebandDlg::FieldSelection() const
{
    // The ids run parallel to the titles, so the index found here also selects the title.
    const auto found = std::find(m_fieldIds.begin(), m_fieldIds.end(), m_field);
    return found == m_fieldIds.end() ? -1 : static_cast<int>(found - m_fieldIds.begin());
}
