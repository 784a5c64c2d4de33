/*
 * Decides what the chart's tooltip says at the pointer. An indicator icon under the pointer is
 * tried first, then the box itself, and a false result means there is nothing to show. The tip's
 * tool number tells the two apart: indicators use the negated kind, -1 to -4, and boxes their row,
 * which is never negative.
 */
#include "chartviews/ZEZadoView.h"

#include "document/ProjectDocument.h"
#include "styles/BaseViewStyle.h"
#include "values/Utf8.h"

namespace {

// Notes longer than this show their first characters and "...".
constexpr std::size_t kNotesTipLength = 60;

// The indicator's title and description for a row; false for an unknown kind.
bool IndicatorTip(const CProjectDocument& document, int row, int kind, std::string& title, std::string& text)
{
    // Reads fields of this one row, so each case below only has to name its field numbers.
    auto field = [&](int id) { return document.GetRowFieldText(row, id, 0); };
    switch (kind) {
    case 1:
        title = "Hyperlink";
        text = "Links to " + field(127);
        return true;
    case 2: {
        title = "Notes";
        text = field(15);
        // A note of exactly 60 is shown whole; one of 61 is cut to its first 60 with the dots
        // added.
        if (Utf8Length(text) > kNotesTipLength)
            text = Utf8Left(text, kNotesTipLength) + "...";
        return true;
    }
    case 3:
        title = "Constraint";
        text = field(17) + " " + field(18);
        return true;
    case 4:
        title = "Completed";
        text = "This task was completed on " + field(36);
        return true;
    default:
        // The caller then goes on to the box's own tip instead of showing an empty one.
        return false;
    }
}

} // namespace

void CZEZadoView::RelayToolTipEvent(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    m_toolTip.RelayEvent(m_chart.GetSafeHwnd(), message, wParam, lParam);
}

void CZEZadoView::ForgetToolTip()
{
    m_toolTip.Hide();
    m_toolTip.SetTool(m_chart.GetSafeHwnd(), {-1, -1, -1, -1}, -1);
}

bool CZEZadoView::OnToolTipNeedText(CChartToolTip& tip)
{
    if (IsEditing())
        return false;
    const tvplatform::WindowHandle owner = m_chart.GetSafeHwnd();
    int x = 0, y = 0;
    if (!tvplatform::GetPointerPosition(owner, x, y))
        return false;
    const ChartPoint point{x, y};
    CBaseViewStyle* style = GetViewStyle();
    int hyperlinkOn = 0, notesOn = 0, constraintOn = 0, completedOn = 0;
    if (style && style->GetIndicatorFields(hyperlinkOn, notesOn, constraintOn, completedOn)) {
        int kind = 0;
        const int row = HitTestIndicator(point, kind);
        std::string title, text;
        // The row is tested first, so IndicatorTip is never asked about the -1 of a miss.
        if (row >= 0 && IndicatorTip(m_document, row, kind, title, text)) {
            tip.SetTool(owner, {}, -kind);
            // The title is kept whole: user text is never a format.
            tip.SetTitle(title);
            tip.SetText(text);
            return true;
        }
    }
    int cell = -1;
    const ChartItemHandle item = HitTest(point, cell);
    if (!item || m_chart.IsCalloutItem(item))
        return false;
    ChartRect box;
    const int row = RowOfItem(item);
    if (row < 0 || !m_chart.GetItemRect(-1, item, box))
        return false;
    // The tool is set before the two calls below: they are handed only the document, so the row
    // has to come from the tip.
    tip.SetTool(owner, {box.left, box.top, box.right, box.bottom}, row);
    tip.GetTaskTypeText(m_document);
    tip.FormatTaskTip(m_document);
    return true;
}
