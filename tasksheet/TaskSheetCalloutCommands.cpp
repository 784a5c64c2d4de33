// The callout commands of the task sheet: new callouts in the Gantt pane (at the right-click
// point, in the middle, or linked to the selected tasks) and the commands on the callout that
// is current in the pane, each through the style's callout operations as one undo step.
#include "tasksheet/ProjectTaskSheetView.h"

#include "chartviews/CalloutCommands.h"
#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/CalloutStyleClipboard.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <vector>

namespace {

// CCM_GETITEMRECT's part of an item's box in chart units.
constexpr int kChartBox = -6;
// The default callout's size when the default style sets none (chart units).
constexpr int kDefaultCalloutWidth = 250;
constexpr int kDefaultCalloutHeight = 150;

// Falls back to kDefaultCalloutWidth when the default style holds zero or a negative width, so a
// caller can halve the result and offset by it without a test of its own.
int DefaultCalloutWidth()
{
    const int width = DefaultCalloutStyle().m_width;
    return width > 0 ? width : kDefaultCalloutWidth;
}

// Same rule as the width: a style height of 0 or less gives 150 units.
int DefaultCalloutHeight()
{
    const int height = DefaultCalloutStyle().m_height;
    return height > 0 ? height : kDefaultCalloutHeight;
}

} // namespace

// Gives 0 when no callout is current, which the commands below take as nothing to act on.
// IsCalloutCurrent has already tested the pane for null, so m_pGanttPane may be dereferenced here.
ChartItemHandle CProjectTaskSheetView::CurrentChartCallout() const
{
    return IsCalloutCurrent() ? m_pGanttPane->m_currentItem : 0;
}

// The pane converts the point in place through the pointer it is sent, so the by-value parameter
// doubles as the result. Without a pane the client point comes back unconverted, so callers here
// test m_pGanttPane first.
ChartPoint CProjectTaskSheetView::PaneClientToChart(ChartPoint point) const
{
    if (m_pGanttPane)
        m_pGanttPane->Send(CCM_CLIENTTOCHART, 0, &point);
    return point;
}

void CProjectTaskSheetView::AddLinkedCallout()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !style)
        return;
    std::vector<int> rows;
    GetSelectedTaskRows(rows);
    const CProjectRecords& records = m_document.GetRecords();
    std::vector<TaskKey> keys;
    // Selected rows outside the record table are skipped, so keys holds only rows that have a
    // record. When none is left no callout is made.
    for (const int row : rows)
        if (row >= 0 && row < records.Rows().GetRowCount())
            keys.push_back(records.GetRowTaskKey(row));
    if (keys.empty())
        return;
    CGanttVandrel& pane = *m_pGanttPane;
    // An item under edit wins over the current one.
    const ChartItemHandle item = pane.m_editItem ? pane.m_editItem : pane.m_currentItem;
    ChartRect box;
    // With no item, with an item that is itself a callout, or with one whose box cannot be had,
    // there is nothing to place the callout against. It then goes to the middle of the pane, still
    // linked to the collected keys.
    if (!item || pane.IsCalloutItem(item) || !pane.GetItemRect(kChartBox, item, box)) {
        int width = 0, height = 0;
        tvplatform::ClientSize(pane.GetSafeHwnd(), width, height);
        const ChartPoint centre = PaneClientToChart(ChartPoint{width / 2, height / 2});
        AddCallout(*style, m_document, centre.x, centre.y, 0, 0, 50, 0, keys, true, true);
        return;
    }
    // Above the item's box, its tail at the middle of the box's top edge.
    int across = 50;
    SCalloutPoint anchor = PointAtPercentOfRect(box, across, 0);
    // Offsets are measured from the anchor. For a box from 100 to 300 the anchor is at 200 and dx
    // is 300 - 200 - 10 = 90, so the callout starts at 290, just inside the box's right edge. With
    // a height of 150, dy is -200, which leaves 50 units between callout and box.
    int dx = box.right - anchor.x - 10;
    const int dy = -DefaultCalloutHeight() - 50;
    // A context point of (0, 0) means that no click is pending.
    if (m_chartContextPoint.x != 0 || m_chartContextPoint.y != 0) {
        // Opened from the context menu: the tail moves to the edge of the box nearer the click,
        // the callout centred over the click.
        const int width = DefaultCalloutWidth();
        const ChartPoint at = PaneClientToChart(ChartPoint{m_chartContextPoint.x, m_chartContextPoint.y});
        int shift = 0;
        // The box is split at its quarter points. For a box from 0 to 400 with its anchor at 200,
        // a click left of 100 moves the tail to the left edge, one right of 300 to the right edge,
        // and one between them leaves it in the middle.
        if (at.x < (anchor.x + box.left) / 2) {
            across = 0;
            shift = -width / 2;
        } else if (at.x > (anchor.x + box.right) / 2) {
            across = 100;
            shift = width / 2;
        }
        // The anchor must follow the new percentage before dx is taken, because dx is relative to
        // it.
        anchor = PointAtPercentOfRect(box, across, 0);
        // With width 250 and a box from 0 to 400, a click at 200 gives dx = 200 - 125 - 200 =
        // -125, centred on the click. A click at 50 gives -125 + 50 - 125 - 0 = -200, so the
        // callout ends at the click.
        dx = shift + at.x - width / 2 - anchor.x;
        // The click is used up, so a later call without a new one takes the default placement.
        m_chartContextPoint = tvplatform::PointI{0, 0};
    }
    AddCallout(*style, m_document, anchor.x, anchor.y, dx, dy, across, 0, keys, false, false);
}

// The table is built on the first call and shared by all views, so its handlers keep no state and
// get the view as an argument. An entry with two IDs serves both with one pair of handlers, which
// tell them apart by the ID passed in.
const CCommandTable<CProjectTaskSheetView>& CProjectTaskSheetView::CalloutCommands()
{
    using T = CCommandTable<CProjectTaskSheetView>;
    using V = CProjectTaskSheetView;
    static constexpr T::UpdateHandler kWithPane = [](V& v, CCommandUpdate& update) {
        update.Enable(v.m_pGanttPane != nullptr && v.GetTaskSheetViewStyle() != nullptr);
    };
    // Enabled with a current callout that holds no picture.
    static constexpr T::UpdateHandler kWithTextCallout = [](V& v, CCommandUpdate& update) {
        const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
        const ChartItemHandle callout = v.CurrentChartCallout();
        // The callout is looked up in the style before its picture is asked for, so an item the
        // style does not know leaves the command disabled.
        update.Enable(style && callout && style->FindCallout(callout) && !style->CalloutHasImage(callout));
    };
    // The commands on the current callout do nothing without one.
    static const T table = {
        {ID_ADD_ANNOTATION, kWithPane,
         [](V& v, int) {
             if (CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle(); style && v.m_pGanttPane) {
                 const ChartPoint at =
                     v.PaneClientToChart(ChartPoint{v.m_chartContextPoint.x, v.m_chartContextPoint.y});
                 AddCallout(*style, v.m_document, at.x, at.y, 0, 0, 50, 50, {}, false, false);
             }
         }},
        {ID_ADD_ANNOTATION2, kWithPane,
         [](V& v, int) {
             if (CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle(); style && v.m_pGanttPane) {
                 int width = 0, height = 0;
                 tvplatform::ClientSize(v.m_pGanttPane->GetSafeHwnd(), width, height);
                 const ChartPoint centre = v.PaneClientToChart(ChartPoint{width / 2, height / 2});
                 AddCallout(*style, v.m_document, centre.x, centre.y, 0, 0, 50, 50, {}, false, true);
             }
         }},
        {ID_ADD_LINKED_ANNOTATION, kWithPane, T::Call<&V::AddLinkedCallout>},
        {ID_ANNOTATION_FIXED, ID_ANNOTATION_RELATIVE,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             const ChartItemHandle callout = v.CurrentChartCallout();
             const CAnnotation* target = style && callout ? style->FindCallout(callout) : nullptr;
             // Without a target the update is left as it came, neither enabled nor checked here.
             if (!target)
                 return;
             const bool fixed = update.m_id == ID_ANNOTATION_FIXED;
             // Fixed is offered for any callout, Relative only for one with exactly one link: 0 or
             // 2 links disable it. The check mark goes to whichever of the two matches m_fixed.
             update.Enable(fixed || style->GetCalloutLinkCount(callout) == 1);
             update.SetCheck(target->m_fixed == fixed);
         },
         [](V& v, int id) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             if (const ChartItemHandle callout = v.CurrentChartCallout(); style && callout)
                 SetCalloutFixed(*style, callout, v.m_document, id == ID_ANNOTATION_FIXED);
         }},
        {ID_ANNOTATION_DELETE_LINK,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             // Works on the link recorded in the style's context fields, not on the pane's current
             // callout, so both the callout and the link key must be set.
             update.Enable(style && style->m_contextCallout >= 0 && style->m_contextLinkKey != kNoTaskKey);
         },
         [](V& v, int) {
             if (CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle())
                 DeleteContextCalloutLink(*style, v.m_document);
         }},
        {ID_ANNOTATION_DELETE_ALL_LINKS,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             const ChartItemHandle callout = v.CurrentChartCallout();
             update.Enable(style && callout && style->GetCalloutLinkCount(callout) != 0);
         },
         [](V& v, int) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             if (const ChartItemHandle callout = v.CurrentChartCallout(); style && callout)
                 DeleteAllCalloutLinks(*style, callout, v.m_document);
         }},
        // Their dialogs come later.
        {ID_ANNOTATION_BOX_STYLE, ID_ANNOTATION_FONT_STYLE, T::Disabled, nullptr},
        {ID_ANNOTATION_SET_DEFAULT, kWithTextCallout,
         [](V& v, int) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             if (const ChartItemHandle callout = v.CurrentChartCallout(); style && callout)
                 SetCalloutStyleAsDefault(*style, callout, v.m_document);
         }},
        {ID_ANNOTATION_COPY_STYLE, nullptr,
         [](V& v, int) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             // No document is passed here, unlike in the commands that change the callout.
             if (const ChartItemHandle callout = v.CurrentChartCallout(); style && callout)
                 style->CopyCalloutStyle(callout);
         }},
        {ID_ANNOTATION_PASTE_STYLE, [](V&, CCommandUpdate& update) { update.Enable(CalloutStyleClipboard().m_filled); },
         [](V& v, int) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             if (const ChartItemHandle callout = v.CurrentChartCallout(); style && callout)
                 PasteCalloutStyle(*style, callout, v.m_document);
         }},
        {ID_ANNOTATION_FRONT, ID_ANNOTATION_BACK,
         [](V& v, CCommandUpdate& update) {
             const CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             const ChartItemHandle callout = v.CurrentChartCallout();
             if (const CAnnotation* target = style && callout ? style->FindCallout(callout) : nullptr) {
                 update.Enable();
                 // Exactly one of Front and Back is checked, by the callout's m_foreground.
                 update.SetCheck(target->m_foreground == (update.m_id == ID_ANNOTATION_FRONT));
             }
         },
         [](V& v, int id) {
             CTaskSheetViewStyle* style = v.GetTaskSheetViewStyle();
             if (const ChartItemHandle callout = v.CurrentChartCallout(); style && callout)
                 SetCalloutForeground(*style, callout, v.m_document, id == ID_ANNOTATION_FRONT);
         }},
    };
    return table;
}
