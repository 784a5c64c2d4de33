/*
 * Keeps the sheet's column table as parallel vectors, one entry per column in each, and answers
 * questions about titles, widths, formats and alignment from it. An insertion, deletion or move
 * must change all seven vectors alike, because the getters check an index once against the table
 * size and then read whichever vector they need. Getters accept a bad column and return a
 * fallback. In a swim-lane chart the table still exists but GetColumnCount reports 0, which also
 * limits InsertColumn and DeleteColumn.
 */
#include "viewstyles/TaskSheetViewStyle.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/SheetCellItem.h"

#include <algorithm>

using namespace celltext;

namespace {

// These codes are what the alignment vectors store; the two format methods translate them into
// text flags.
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;

// The position must lie between 0 and the vector's size, the size itself meaning append; callers
// check it first.
template <typename T>
void InsertAt(std::vector<T>& values, int at, T value)
{
    values.insert(values.begin() + at, std::move(value));
}

template <typename T>
void EraseAt(std::vector<T>& values, int at)
{
    values.erase(values.begin() + at);
}

} // namespace

int CTaskSheetViewStyle::GetColumnCount() const { return m_swimlanechart ? 0 : GetColumnTableSize(); }

// A bad column reads as FID_BLANK, and so does a stored id above FID_BLANK, so callers never see a
// larger field id.
int CTaskSheetViewStyle::GetColumnField(int column) const
{
    if (column < 0 || column >= GetColumnTableSize())
        return FID_BLANK;
    return std::min<int>(m_colFields[static_cast<std::size_t>(column)], FID_BLANK);
}

int CTaskSheetViewStyle::GetColumnFormat(int column) const
{
    if (column < 0 || column >= GetColumnTableSize())
        return 0;
    return m_colFormats[static_cast<std::size_t>(column)];
}

int CTaskSheetViewStyle::GetColumnWidth(int column) const
{
    if (column < 0 || column >= GetColumnTableSize())
        return 0;
    return m_colWidths[static_cast<std::size_t>(column)];
}

// Widths are stored in 16 bits, so the value must lie within 0 to 65535. Storing 0 switches the
// column to best fit.
void CTaskSheetViewStyle::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < GetColumnTableSize())
        m_colWidths[static_cast<std::size_t>(column)] = static_cast<std::uint16_t>(width);
}

// A column outside the table also counts as best fit, since its width reads as 0.
bool CTaskSheetViewStyle::IsColumnBestFit(int column) const { return GetColumnWidth(column) == 0; }

// The stored wrap flag takes effect only for text fields; it stays in the table when the field is
// of another type.
bool CTaskSheetViewStyle::IsColumnWrapped(int column) const
{
    if (column < 0 || column >= GetColumnTableSize() || FieldValueType(GetColumnField(column)) != FT_TEXT)
        return false;
    return m_colWraps[static_cast<std::size_t>(column)] != 0;
}

// A column outside the table is centred here, whereas GetColumnDataFormat aligns it right. In
// both, a stored code that is neither left nor right means centred.
unsigned CTaskSheetViewStyle::GetColumnTitleFormat(int column) const
{
    const unsigned base = kEndEllipsis | kNoPrefix | kWordBreak | kVCenter;
    const int align = column >= 0 && column < GetColumnTableSize() ? m_colTitleAligns[static_cast<std::size_t>(column)]
                                                                  : kAlignCentre;
    return base | (align == kAlignLeft ? kLeft : align == kAlignRight ? kRight : kCenter);
}

unsigned CTaskSheetViewStyle::GetColumnDataFormat(int column) const
{
    const int align = column >= 0 && column < GetColumnTableSize() ? m_colDataAligns[static_cast<std::size_t>(column)]
                                                                  : kAlignRight;
    const unsigned horizontal = align == kAlignLeft ? kLeft : align == kAlignRight ? kRight : kCenter;
    return horizontal | (IsColumnWrapped(column) ? (kWordBreak | kNoPrefix) : (kSingleLine | kNoPrefix));
}

std::string CTaskSheetViewStyle::GetColumnTitle(int column, CChartDocument& document) const
{
    if (column >= 0 && column < GetColumnTableSize() && !m_colTitles[static_cast<std::size_t>(column)].empty())
        return m_colTitles[static_cast<std::size_t>(column)];
    return document.GetRecords().FieldDisplayTitle(GetColumnField(column), false);
}

// For a caller that supplies the field itself instead of using the column's stored one. A custom
// title on the column still wins over the field's own title.
std::string CTaskSheetViewStyle::GetColumnTitleForField(int column, int field, CChartDocument& document) const
{
    if (column >= 0 && column < GetColumnTableSize() && !m_colTitles[static_cast<std::size_t>(column)].empty())
        return m_colTitles[static_cast<std::size_t>(column)];
    return document.GetRecords().FieldDisplayTitle(field, false);
}

void CTaskSheetViewStyle::AppendColumn(int field, std::string title, int format, int titleAlign, int dataAlign,
                                       int width, int wrap)
{
    m_colFields.push_back(static_cast<std::uint16_t>(std::clamp(field, 0, static_cast<int>(FID_BLANK))));
    m_colTitles.push_back(std::move(title));
    m_colFormats.push_back(static_cast<std::uint16_t>(format));
    m_colTitleAligns.push_back(static_cast<std::uint16_t>(titleAlign));
    m_colDataAligns.push_back(static_cast<std::uint16_t>(dataAlign));
    m_colWidths.push_back(static_cast<std::uint16_t>(width));
    m_colWraps.push_back(static_cast<std::uint16_t>(wrap));
}

// Inserting at the column count appends. The new column has an empty title, so it shows the
// field's display title, and width 0, so it is best fit.
void CTaskSheetViewStyle::InsertColumn(int at)
{
    if (at < 0 || at > GetColumnCount())
        return;
    InsertAt<std::uint16_t>(m_colFields, at, FID_ID);
    InsertAt<std::string>(m_colTitles, at, {});
    InsertAt<std::uint16_t>(m_colFormats, at, 0);
    InsertAt<std::uint16_t>(m_colTitleAligns, at, kAlignCentre);
    InsertAt<std::uint16_t>(m_colDataAligns, at, kAlignLeft);
    InsertAt<std::uint16_t>(m_colWidths, at, 0);
    InsertAt<std::uint16_t>(m_colWraps, at, 0);
}

void CTaskSheetViewStyle::DeleteColumn(int at)
{
    if (at < 0 || at >= GetColumnCount())
        return;
    EraseAt(m_colFields, at);
    EraseAt(m_colTitles, at);
    EraseAt(m_colFormats, at);
    EraseAt(m_colTitleAligns, at);
    EraseAt(m_colDataAligns, at);
    EraseAt(m_colWidths, at);
    EraseAt(m_colWraps, at);
}

// The target position refers to the table before the move. With columns A B C D E, indices {1, 3}
// and pos 2, inserting gives A B B D C D E; removing the originals at 5 and then 1 leaves A B D C
// E, and indices become {1, 2}. A bad list returns false with nothing changed, while an empty one
// succeeds without effect.
bool CTaskSheetViewStyle::MoveColumns(int pos, std::vector<int>& indices, bool copy)
{
    const int count = GetColumnTableSize();
    // The rule below counts on indices ascending as a selection gives them; any other list
    // would remove the wrong columns.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || indices[i] >= count || (i > 0 && indices[i] <= indices[i - 1])) {
            tvplatform::LogLine(2, "Column move with an invalid index list ignored");
            return false;
        }
    }
    pos = std::clamp(pos, 0, count);
    const int n = static_cast<int>(indices.size());
    // The copies, in the order given, as one block at pos.
    std::vector<std::uint16_t> fields, formats, titleAligns, dataAligns, widths, wraps;
    std::vector<std::string> titles;
    // The values are copied out first because inserting a vector's own elements into itself
    // through its iterators is not allowed.
    for (const int index : indices) {
        const auto i = static_cast<std::size_t>(index);
        fields.push_back(m_colFields[i]);
        titles.push_back(m_colTitles[i]);
        formats.push_back(m_colFormats[i]);
        titleAligns.push_back(m_colTitleAligns[i]);
        dataAligns.push_back(m_colDataAligns[i]);
        widths.push_back(m_colWidths[i]);
        wraps.push_back(m_colWraps[i]);
    }
    m_colFields.insert(m_colFields.begin() + pos, fields.begin(), fields.end());
    m_colTitles.insert(m_colTitles.begin() + pos, titles.begin(), titles.end());
    m_colFormats.insert(m_colFormats.begin() + pos, formats.begin(), formats.end());
    m_colTitleAligns.insert(m_colTitleAligns.begin() + pos, titleAligns.begin(), titleAligns.end());
    m_colDataAligns.insert(m_colDataAligns.begin() + pos, dataAligns.begin(), dataAligns.end());
    m_colWidths.insert(m_colWidths.begin() + pos, widths.begin(), widths.end());
    m_colWraps.insert(m_colWraps.begin() + pos, wraps.begin(), wraps.end());
    if (!copy) {
        // Going from the highest index down keeps the lower source positions valid while columns
        // are erased.
        for (int i = n - 1; i >= 0; --i) {
            const int source = indices[static_cast<std::size_t>(i)];
            // An original before the block has not shifted, but erasing it moves the block one
            // place left, hence the decrement.
            if (source < pos) {
                EraseAt(m_colFields, source);
                EraseAt(m_colTitles, source);
                EraseAt(m_colFormats, source);
                EraseAt(m_colTitleAligns, source);
                EraseAt(m_colDataAligns, source);
                EraseAt(m_colWidths, source);
                EraseAt(m_colWraps, source);
                --pos;
            } else {
                // An original at or after the insertion point was pushed right by the n copies.
                const int at = source + n;
                EraseAt(m_colFields, at);
                EraseAt(m_colTitles, at);
                EraseAt(m_colFormats, at);
                EraseAt(m_colTitleAligns, at);
                EraseAt(m_colDataAligns, at);
                EraseAt(m_colWidths, at);
                EraseAt(m_colWraps, at);
            }
        }
    }
    // The caller's list is rewritten to the block's final place, so a selection can follow the
    // columns.
    for (int i = 0; i < n; ++i)
        indices[static_cast<std::size_t>(i)] = pos + i;
    return true;
}

// Grows the table until index n exists: with 2 columns and n = 4 it adds columns 2, 3 and 4. It
// does nothing outside a swim-lane chart or when the table is already large enough.
void CTaskSheetViewStyle::EnsureLaneColumns(int n)
{
    if (!m_swimlanechart || GetColumnTableSize() > n)
        return;
    // While the swim-lane flag is set, GetColumnCount is 0 and InsertColumn refuses positions
    // above 0, so the loop below could not grow the table.
    m_ganttchart = m_swimlanechart = 0;
    while (GetColumnTableSize() <= n) {
        const int at = GetColumnTableSize();
        InsertColumn(at);
        m_colFields[static_cast<std::size_t>(at)] = FID_BLANK;
        m_colWidths[static_cast<std::size_t>(at)] = 100;
    }
    // Both flags come back as 1, whatever m_ganttchart held before.
    m_ganttchart = m_swimlanechart = 1;
}
