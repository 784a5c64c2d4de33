/*
 * Turns a request for one sheet cell into what gets drawn there. FillCellItem reads the column and
 * state flags already set in the item, picks text and fill styles by the row's task category, then
 * adds image, indent, editor flags, format and text. Font heights follow m_sheetFontResolution, so
 * items filled before it changes carry stale sizes. The heading methods set only font and text
 * colour, and the outline button uses the same indent step as the name cells.
 */
#include "viewstyles/TaskSheetViewStyle.h"

#include "platform/GdiTypes.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/SheetCellItem.h"

#include <algorithm>

using namespace celltext;

namespace {

constexpr int kIndentPixels = 20;
constexpr int kButtonSize = 12;
constexpr int kTallRow = 72;
constexpr int kLaneHeadingCategory = CTaskSheetViewStyle::kLaneHeadingCategory; // Level 0 (Project Summary)
constexpr int kOutlinePolicy = 3;

// A category outside the style table falls back to style 0, so the result can index m_cellStyles
// directly.
int ClampCategory(int category) { return category >= 0 && category < kStyleCategoryCount ? category : 0; }

} // namespace

// Off screen the height is scaled by resolution / 720 and negated: 120 at 600 units per inch gives
// 120 * 600 / 720 = 100, returned as -100.
int CTaskSheetViewStyle::CellFontHeight(const CSheetCellStyle& style) const
{
    if (m_sheetFontResolution == kScreenResolution)
        return style.m_screenHeight;
    ChartLogFont font;
    style.m_font.ToLogFont(font);
    return -tvplatform::MulDiv(font.height, m_sheetFontResolution, 720);
}

// A negative row leaves the item with no image and nothing else changed. A locked first column
// skips styles, image and editor flags but still gets its format and text.
void CTaskSheetViewStyle::FillCellItem(int row, SSheetCellItem& item, CChartDocument& document, bool editing,
                                       bool alternate)
{
    item.image = -1;
    if (row < 0)
        return;
    CProjectRecords& records = document.GetRecords();
    const int column = item.column;
    const int field = GetColumnField(column);
    const bool spanHead = (item.state & SSheetCellItem::kSpanHead) != 0;
    const bool covered = (item.state & SSheetCellItem::kCovered) != 0;
    const bool lockedFirst = column <= 0 && m_lockfirst && !m_packbars;
    int orientation = 0;
    if (!lockedFirst) {
        const CTaskData* task = records.Rows().GetRowTask(row);
        int textCategory = 0, fillCategory = 0;
        // Swim lanes ignore the two font policies and take both styles from the outline policy. A
        // row without a task uses category 0.
        if (m_swimlanechart) {
            textCategory = fillCategory = task ? task->GetStyleCategory(kOutlinePolicy) : 0;
        } else if (task) {
            textCategory = task->GetStyleCategory(m_fonttextpolicy);
            fillCategory = task->GetStyleCategory(m_fontfillpolicy);
        }
        const CSheetCellStyle& text = m_cellStyles[static_cast<std::size_t>(ClampCategory(textCategory))];
        const CSheetCellStyle& fill = m_cellStyles[static_cast<std::size_t>(ClampCategory(fillCategory))];
        orientation = text.m_font.GetOrientation();
        // A rotated span head is tested before the covered flag, so it is drawn in full even when
        // both flags are set.
        if (spanHead && orientation != 0) {
            text.m_font.ToLogFont(item.font);
            item.font.height = m_sheetFontResolution == kScreenResolution
                                   ? text.m_screenHeight
                                   : tvplatform::MulDiv(item.font.height, m_sheetFontResolution, 720);
        } else if (covered) {
            // Returning here leaves a covered cell with a background only; its text, format and
            // alternate colour are not touched.
            item.backColor = fill.m_fillColor;
            return;
        } else {
            text.m_font.ToLogFont(item.font);
            item.font.height = CellFontHeight(text);
        }
        item.textColor = text.m_fontColor;
        item.backColor = alternate && fill.m_altFillColor != CSheetCellStyle::kDefaultAlternate ? fill.m_altFillColor
                                                                                              : fill.m_fillColor;
        if (!spanHead && field == FID_NAME && m_indentname) {
            // Level 2 gives an indent of 40 pixels. The lower bound of 0 matters because a
            // negative level would become a huge unsigned value.
            item.data = static_cast<std::uintptr_t>(kIndentPixels * std::max(0, GetIndentLevel(row, document)));
            switch (GetOutlineState(records.GetRowTaskKey(row), document)) {
            case 0: item.image = 2; break;
            case 1: item.image = 0; break;
            default: item.image = 1; break;
            }
        }
        const bool summary = records.IsRowSummary(row);
        const bool readOnly = records.IsRowFieldReadOnly(row, field, summary ? 1 : 0);
        if (readOnly)
            item.state |= SSheetCellItem::kReadOnly;
        if (!spanHead && !readOnly) {
            const bool date = records.GetFieldInputType(field, false) == IT_DATE;
            // With working-set rows present, a summary row can get the date editor but never the
            // combo. Elsewhere a list of discrete values wins over the date editor.
            if (summary && records.Rows().HasWorkingSetRows()) {
                if (date)
                    item.state |= SSheetCellItem::kDateTime;
            } else if (records.HasDiscreteValues(field)) {
                item.state |= SSheetCellItem::kCombo;
            } else if (date) {
                item.state |= SSheetCellItem::kDateTime;
            }
        }
    }
    if (spanHead)
        item.format = orientation == 0 ? (kCenter | kWordBreak | kNoPrefix) : (kCenter | kVCenter | kSingleLine);
    else
        item.format = GetColumnDataFormat(column);
    if (field != FID_NOTES)
        item.format |= kEditControl;
    const int format = field == FID_NAME && m_codednames ? FIELD_FORMAT_NAME_WITH_CODE : GetColumnFormat(column);
    item.text = document.GetRowFieldText(row, field, format);
    // The default calendar is filled in only for editing, so a displayed cell stays empty when the
    // task has no calendar text.
    if (editing && field == FID_CALENDAR && item.text.empty())
        item.text = records.Calendars().ProjectDefaultCalendarText();
}

void CTaskSheetViewStyle::ApplyHeadingFont(SSheetCellItem& item) const
{
    m_headingStyle.m_font.ToLogFont(item.font);
    item.font.height = CellFontHeight(m_headingStyle);
    item.textColor = m_headingStyle.m_fontColor;
}

// The font comes from the lane category but the colour from the heading style. Both angles are
// zeroed so that a rotated lane style still gives level heading text.
void CTaskSheetViewStyle::ApplyLaneHeadingFont(SSheetCellItem& item) const
{
    const CSheetCellStyle& lane = m_cellStyles[kLaneHeadingCategory];
    lane.m_font.ToLogFont(item.font);
    item.font.escapement = 0;
    item.font.orientation = 0;
    item.font.height = CellFontHeight(lane);
    item.textColor = m_headingStyle.m_fontColor;
}

int CTaskSheetViewStyle::GetPlainTaskCategory() const
{
    switch (m_fonttextpolicy) {
    case 1: return 7;
    case 2: return 29;
    case 3: return 39;
    default: return 3;
    }
}

// At level 1 the button spans left + 4 to left + 16, inside the 20-pixel indent. A row 20 high
// puts it 4 below the top; above 72 it stays a fixed 12 below the top instead of being centred.
ChartRect CTaskSheetViewStyle::GetOutlineButtonRect(CChartDocument& document, ChartRect rect, int row)
{
    const int height = rect.bottom - rect.top;
    rect.left = rect.left + kIndentPixels * GetIndentLevel(row, document) - 16;
    rect.right = rect.left + kButtonSize;
    rect.top = height <= kTallRow ? rect.top + (height - kButtonSize) / 2 : rect.top + kButtonSize;
    rect.bottom = rect.top + kButtonSize;
    return rect;
}
