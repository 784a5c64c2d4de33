/*
 * Gives a chart view its callouts: editing their text, dragging them with the mouse, linking them
 * to tasks, and the commands of their menu. The view style holds the callouts and the chart shows
 * each as an item, so the methods look up the style first and pass item handles between the two.
 * Changes are handed to helper functions together with the style and the document. A callout
 * action's hint then comes back through ApplyCalloutHint, which brings chart items, selection and
 * window into line. Mouse work is in client pixels, while positions given to the helpers are in
 * chart units.
 */
#include "chartviews/ZEZadoView.h"

#include "chartviews/CalloutCommands.h"
#include "chartviews/ChartViewWindow.h"
#include "chartviews/LineTracker.h"
#include "chartviews/Tracker.h"
#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/CommandIds.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/BaseViewStyle.h"
#include "styles/CalloutStyleClipboard.h"
#include "viewstyles/EdgeHitTest.h"

#include <string>

namespace {

constexpr const char* kSource = "fscmn";

// CCM_GETITEMRECT parts: the layout rectangle in client pixels and in chart units.
constexpr int kClientLayout = -5;
constexpr int kChartLayout = -6;
// The smallest callout in chart units (a quarter inch each way).
constexpr int kMinimumCalloutSize = 360;
// The tracker's band lies this far outside the callout.
constexpr int kBandMargin = 4;

// The tracker handle of an edge code of HitTestRectEdgeOrHalf (1-8).
int TrackerHandleOfEdge(int edge)
{
    // Indexed directly by edge code, so entry 0 is only a filler. The codes run top, left, bottom,
    // right, then the corners: code 5 gives hitTopLeft.
    static constexpr int kHandles[] = {-1, CRectTracker::hitTop, CRectTracker::hitLeft, CRectTracker::hitBottom,
                                       CRectTracker::hitRight, CRectTracker::hitTopLeft, CRectTracker::hitTopRight,
                                       CRectTracker::hitBottomLeft, CRectTracker::hitBottomRight};
    // The range test comes before the lookup because the hit test also returns 0 and 9, for the
    // two halves of the interior; 9 would read past the table.
    return edge >= 1 && edge <= 8 ? kHandles[edge] : -1;
}

} // namespace

ChartPoint CZEZadoView::ClientToChart(ChartPoint point) const
{
    // The chart converts the point in place; since it is this method's own copy, the caller's
    // pixel point stays as it was.
    m_chart.Send(CCM_CLIENTTOCHART, 0, &point);
    return point;
}

bool CZEZadoView::EditCallout(ChartItemHandle item, unsigned firstChar)
{
    CBaseViewStyle* style = GetViewStyle();
    if (!item || !style || !m_chart.IsCalloutItem(item))
        return false;
    CAnnotation* callout = style->FindCallout(item);
    if (!callout)
        return false;
    // One editor at a time: another open one ends first.
    EndInPlaceEdit();
    // The chart may scroll to show the item, so this and the window's sync come before the editor
    // is opened over it.
    m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(item));
    m_window.SyncFromChart();
    std::string text;
    // Neither 0 (no key) nor 8 (backspace) is passed on as text. Any other code becomes a
    // one-character string: 65 starts the editor with "A".
    if (firstChar != 0 && firstChar != 8)
        text = std::string(1, static_cast<char>(firstChar));
    // When no editor opens, m_edit is left alone, so the view does not take itself to be editing.
    if (!style->BeginCalloutTextEdit(m_window.Editors(), item, m_chart.GetSafeHwnd(), text))
        return false;
    // The editor remembers its callout: the end writes there, whatever is current by then.
    m_edit = SChartEditContext{callout->m_editor, item, -1, -1, 0};
    return true;
}

// Works from the context saved when the editor opened, not from the current item, because the
// selection may have moved on while the user typed.
void CZEZadoView::EndCalloutEdit(const SChartEditContext& context, const std::string& text)
{
    CBaseViewStyle* style = GetViewStyle();
    // The callout can be removed while its editor is open. Both sides must still know the item,
    // the style as one of its callouts and the chart as a callout item; otherwise the text is
    // logged as dropped and nothing is written.
    if (!style || style->FindCalloutIndex(context.item) < 0 || !m_chart.IsCalloutItem(context.item)) {
        tvplatform::LogLine(1, std::string(kSource) + ": the edited callout is gone; the text was dropped");
        return;
    }
    OnCalloutTextEdited(*style, context.item, m_document, text);
}

int CZEZadoView::GetBoxResizeKind(ChartItemHandle item, ChartPoint point) const
{
    ChartRect rect;
    if (!item || !m_chart.GetItemRect(kClientLayout, item, rect))
        return -1;
    // Codes 1-8 are edges and corners, 0 the upper half and 9 the lower half. The two halves are
    // answered here, and whatever else is no edge ends as -1 in EdgeCursorIndex.
    const int edge = HitTestRectEdgeOrHalf(rect, point);
    if (edge == 9)
        return 9;
    if (edge == 0)
        return 7;
    return EdgeCursorIndex(edge);
}

// Opposite edges, and diagonally opposite corners, share a cursor, so eight codes fold into four.
// Code 3 (bottom) gives 2 just as code 1 (top) does.
int CZEZadoView::EdgeCursorIndex(int edge)
{
    switch (edge) {
    case 1: case 3: return 2;
    case 2: case 4: return 1;
    case 5: case 8: return 4;
    case 6: case 7: return 3;
    default: return -1;
    }
}

void CZEZadoView::TrackCallout(ChartItemHandle item, ChartPoint point)
{
    CBaseViewStyle* style = GetViewStyle();
    ChartRect rect;
    if (!style || !m_chart.GetItemRect(kClientLayout, item, rect))
        return;
    const int edge = HitTestRectEdgeOrHalf(rect, point);
    const tvplatform::WindowHandle window = m_chart.GetSafeHwnd();
    const tvplatform::PointI at{point.x, point.y};
    // Code 0 moves and 1-8 resize. A point outside the callout matches neither this test nor the
    // one for 9, so the press does nothing.
    if (edge >= 0 && edge <= 8) {
        CTracker tracker;
        // The band is drawn 4 pixels outside the callout: one spanning 100 to 200 gets a band from
        // 96 to 204. The same margin must come off again after tracking, or each drag would
        // enlarge the callout by 8 pixels.
        tracker.m_rect = tvplatform::RectI{rect.left - kBandMargin, rect.top - kBandMargin, rect.right + kBandMargin,
                                           rect.bottom + kBandMargin};
        tracker.m_nStyle = CRectTracker::hatchedBorder;
        tracker.SetBounds(tvplatform::RectI{0, 0, m_window.GetClientWidth(), m_window.GetClientHeight()});
        bool moved = false;
        if (edge == 0) {
            moved = tracker.TrackMove(window, at);
        } else {
            // The tracker measures in pixels, so the minimum is converted at the present zoom. 360
            // twips are 24 pixels at 100 % on a 96 dpi screen and 12 at 50 %.
            int width = kMinimumCalloutSize;
            int height = kMinimumCalloutSize;
            ChartUnitsToPixels(width, height);
            tracker.m_sizeMin = tvplatform::SizeI{width, height};
            // A picture keeps its proportions while it is resized; a text callout may take any
            // shape.
            tracker.m_bKeepAspectRatio = style->CalloutHasImage(item);
            moved = tracker.TrackHandle(window, TrackerHandleOfEdge(edge), at);
        }
        // A drag that was cancelled or changed nothing stops here, so no change reaches the
        // document.
        if (!moved)
            return;
        const tvplatform::RectI& band = tracker.m_rect;
        // The margin is a pixel distance, so it is taken off before the conversion to chart units;
        // afterwards it would shrink or grow with the zoom.
        const ChartPoint topLeft = ClientToChart(ChartPoint{band.left + kBandMargin, band.top + kBandMargin});
        const ChartPoint bottomRight = ClientToChart(ChartPoint{band.right - kBandMargin, band.bottom - kBandMargin});
        MoveResizeCallout(*style, item, m_document, ChartRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
        return;
    }
    if (edge == 9) {
        CLineTracker line;
        // Both ends start at the pressed point; tracking moves the second end, which is read below
        // as the drop point.
        line.m_x1 = line.m_x2 = point.x;
        line.m_y1 = line.m_y2 = point.y;
        line.m_penStyle = 0;
        line.m_penColor = 0xFFFFFF;
        if (!line.Track(window))
            return;
        // HitTest requires somewhere to put the cell, but only the box matters for a link.
        int cell = -1;
        const ChartItemHandle target = HitTest(ChartPoint{line.m_x2, line.m_y2}, cell);
        // RowOfItem gives -1 for no item and for a callout, so a line dropped on empty space or on
        // another callout adds no link.
        const int row = RowOfItem(target);
        if (row >= 0)
            AddCalloutLink(*style, item, m_document, m_document.GetRecords().GetRowTaskKey(row));
    }
}

bool CZEZadoView::ApplyCalloutHint(CProjectUpdateHint* hint, int minX, int minY)
{
    // Only codes -2 to -6 belong to callouts. False tells the caller that the hint is still to be
    // handled; past this point the answer is true, even when there is nothing to do.
    if (!hint || hint->m_value > -2 || hint->m_value < -6)
        return false;
    CBaseViewStyle* style = GetViewStyle();
    if (!style)
        return true;
    const int code = hint->m_value;
    const tvplatform::WindowHandle chart = m_chart.GetSafeHwnd();
    // These codes make the callout items again, so item handles of callouts taken before that step
    // can't be used after it. Codes -2 and -3 keep the existing items.
    const bool rebuilds = code == -4 || code == -5 || code == -6;
    const ChartItemHandle selected = m_chart.GetNextItem(9, 0);
    // A selected callout is about to lose its item, so both the chart's selection and
    // m_currentItem let go of it first. A selected task box is left alone.
    if (rebuilds && selected && m_chart.IsCalloutItem(selected)) {
        m_chart.SelectItem(0);
        m_currentItem = 0;
    }
    // A removed callout hands the selection to its nearest neighbour (a box, or another callout
    // by its index, since the callout items are made again).
    ChartItemHandle neighbour = 0;
    int neighbourCallout = -1;
    // For a removal the hint's count field carries the handle of the removed item.
    const auto removed = static_cast<ChartItemHandle>(hint->m_count);
    if (code == -5 && removed) {
        // Must be asked before the item is deleted below, since the chart finds the neighbour from
        // it.
        neighbour = m_chart.GetNearestNeighbourItem(removed);
        if (neighbour && m_chart.IsCalloutItem(neighbour)) {
            // The index is taken after the style's callout list has changed but before the chart
            // items are made again, and it is turned back into a handle at the end.
            neighbourCallout = style->FindCalloutIndex(neighbour);
            neighbour = 0;
        }
        m_chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(removed));
        // With the handle cleared, handling the same hint again deletes nothing.
        hint->m_count = 0;
        // A remembered click on the removed item must not later open an editor on it.
        if (m_previousItem == removed)
            ForgetTransientState();
    }
    if (rebuilds) {
        // The order matters: old items go, the style's callouts get new ones, and only then can
        // they be placed. Formats are sent again only when items were added.
        style->RemoveCalloutsFromChart(chart);
        if (style->AddMissingCalloutsToChart(&m_document.GetRecords(), chart))
            ApplyStyleToChart();
        style->RepositionCallouts(m_document.Services().Ui(), chart, minX, minY);
    }
    // A removal has no callout of its own to select, so it goes on to the neighbour below. The
    // other codes name their callout in m_result.
    ChartItemHandle item = code == -5 ? 0 : style->GetCalloutItem(hint->m_result);
    if (item) {
        // Of the codes that get here with an item, -3 and -4 send the box formats again; -2 and -6
        // do without.
        if (code != -2 && code != -6)
            ApplyStyleToChart();
        style->RefreshCallout(item, minX, minY);
        tvplatform::WaitCursor wait(m_document.GetRecords().Services().Ui());
        m_chart.Update(CCU_EXTENT);
    } else {
        // A neighbouring box keeps its handle through the rebuild and is used directly; a
        // neighbouring callout is looked up by its index. With neither, the selection stays as it
        // is and only the window is synced.
        item = neighbour ? neighbour : style->GetCalloutItem(neighbourCallout);
        if (!item) {
            m_window.SyncFromChart();
            return true;
        }
    }
    // Selecting the current item again would bring no change, so it is only scrolled into view.
    if (item != m_currentItem)
        m_chart.SelectItem(item);
    else
        m_chart.Send(CCM_ENSUREVISIBLE, 0, static_cast<tvplatform::LParam>(item));
    // The chart tells no change when the item was its selection already.
    if (m_chart.GetNextItem(9, 0) == item)
        m_currentItem = item;
    m_window.SyncFromChart();
    return true;
}

// ---- Commands ---------------------------------------------------------------------------------

ChartItemHandle CZEZadoView::CurrentCallout() const
{
    return m_chart.IsCalloutItem(m_currentItem) ? m_currentItem : 0;
}

const CAnnotation* CZEZadoView::CurrentCalloutOf(const CBaseViewStyle* style) const
{
    const ChartItemHandle callout = CurrentCallout();
    // Null covers a missing style as well as a current item that is no callout, so the update
    // handlers below need only this one test before they use the style.
    return style && callout ? style->FindCallout(callout) : nullptr;
}

std::vector<CCommandTable<CZEZadoView>::Entry> CZEZadoView::CalloutCommands()
{
    using T = CCommandTable<CZEZadoView>;
    // The commands on a callout act on the current item when it is one; without a view style
    // none does anything. Their updates leave the item disabled and unchecked on anything but a
    // callout.
    return {
        {ID_ADD_ANNOTATION, nullptr,
         [](CZEZadoView& v, int) {
             if (CBaseViewStyle* style = v.GetViewStyle()) {
                 // The context point is kept in client pixels and converted only now, at the
                 // scroll position and zoom in force when the command runs.
                 const ChartPoint at = v.ClientToChart(v.m_contextPoint);
                 AddCallout(*style, v.m_document, at.x, at.y, 0, 0, 50, 50, {}, true, false);
             }
         }},
        {ID_ADD_ANNOTATION2, nullptr,
         [](CZEZadoView& v, int) {
             if (CBaseViewStyle* style = v.GetViewStyle()) {
                 const ChartPoint centre = v.ClientCentreInChart();
                 AddCallout(*style, v.m_document, centre.x, centre.y, 0, 0, 50, 50, {}, true, true);
             }
         }},
        {ID_ADD_LINKED_ANNOTATION,
         [](CZEZadoView& v, CCommandUpdate& update) {
             // Needs a current item that shows a task's row; a callout is refused because it has
             // no task to link to.
             update.Enable(v.m_currentItem != 0 && !v.CurrentCallout() && v.RowOfItem(v.m_currentItem) >= 0);
         },
         [](CZEZadoView& v, int) { v.AddLinkedCallout(); }},
        {ID_ANNOTATION_DELETE_LINK,
         [](CZEZadoView& v, CCommandUpdate& update) {
             const CBaseViewStyle* style = v.GetViewStyle();
             // Acts on the link recorded in the style's context fields, not on the current item;
             // both the callout and the link's task must be set.
             update.Enable(style && style->m_contextCallout >= 0 && style->m_contextLinkKey != kNoTaskKey);
         },
         [](CZEZadoView& v, int) {
             if (CBaseViewStyle* style = v.GetViewStyle())
                 DeleteContextCalloutLink(*style, v.m_document);
         }},
        {ID_ANNOTATION_FIXED, ID_ANNOTATION_RELATIVE,
         [](CZEZadoView& v, CCommandUpdate& update) {
             const CBaseViewStyle* style = v.GetViewStyle();
             if (const CAnnotation* target = v.CurrentCalloutOf(style)) {
                 const bool fixed = update.m_id == ID_ANNOTATION_FIXED;
                 // Fixed is offered for any callout, Relative only with exactly one link: with
                 // none or two, only Fixed can be chosen.
                 update.Enable(fixed || style->GetCalloutLinkCount(v.CurrentCallout()) == 1);
                 // Both ids share this handler, so the check compares the callout's state with the
                 // id asked about: a fixed callout checks Fixed and unchecks Relative.
                 update.SetCheck(target->m_fixed == fixed);
             }
         },
         [](CZEZadoView& v, int id) {
             CBaseViewStyle* style = v.GetViewStyle();
             if (const ChartItemHandle callout = v.CurrentCallout(); style && callout)
                 SetCalloutFixed(*style, callout, v.m_document, id == ID_ANNOTATION_FIXED);
         }},
        {ID_ANNOTATION_DELETE_ALL_LINKS,
         [](CZEZadoView& v, CCommandUpdate& update) {
             const CBaseViewStyle* style = v.GetViewStyle();
             if (v.CurrentCalloutOf(style))
                 update.Enable(style->GetCalloutLinkCount(v.CurrentCallout()) != 0);
         },
         [](CZEZadoView& v, int) {
             CBaseViewStyle* style = v.GetViewStyle();
             if (const ChartItemHandle callout = v.CurrentCallout(); style && callout)
                 DeleteAllCalloutLinks(*style, callout, v.m_document);
         }},
        {ID_ANNOTATION_BOX_STYLE, ID_ANNOTATION_FONT_STYLE, T::Disabled, nullptr}, // their dialogs come later
        {ID_ANNOTATION_SET_DEFAULT,
         [](CZEZadoView& v, CCommandUpdate& update) {
             const CBaseViewStyle* style = v.GetViewStyle();
             // A picture callout can't serve as the default style.
             if (v.CurrentCalloutOf(style))
                 update.Enable(!style->CalloutHasImage(v.CurrentCallout()));
         },
         [](CZEZadoView& v, int) {
             CBaseViewStyle* style = v.GetViewStyle();
             if (const ChartItemHandle callout = v.CurrentCallout(); style && callout)
                 SetCalloutStyleAsDefault(*style, callout, v.m_document);
         }},
        {ID_ANNOTATION_COPY_STYLE, nullptr,
         [](CZEZadoView& v, int) {
             CBaseViewStyle* style = v.GetViewStyle();
             if (const ChartItemHandle callout = v.CurrentCallout(); style && callout)
                 style->CopyCalloutStyle(callout);
         }},
        {ID_ANNOTATION_PASTE_STYLE,
         [](CZEZadoView&, CCommandUpdate& update) { update.Enable(CalloutStyleClipboard().m_filled); },
         [](CZEZadoView& v, int) {
             CBaseViewStyle* style = v.GetViewStyle();
             if (const ChartItemHandle callout = v.CurrentCallout(); style && callout)
                 PasteCalloutStyle(*style, callout, v.m_document);
         }},
        {ID_ANNOTATION_FRONT, ID_ANNOTATION_BACK,
         [](CZEZadoView& v, CCommandUpdate& update) {
             if (const CAnnotation* target = v.CurrentCalloutOf(v.GetViewStyle())) {
                 update.Enable();
                 update.SetCheck(target->m_foreground == (update.m_id == ID_ANNOTATION_FRONT));
             }
         },
         [](CZEZadoView& v, int id) {
             CBaseViewStyle* style = v.GetViewStyle();
             if (const ChartItemHandle callout = v.CurrentCallout(); style && callout)
                 SetCalloutForeground(*style, callout, v.m_document, id == ID_ANNOTATION_FRONT);
         }},
    };
}

ChartPoint CZEZadoView::ClientCentreInChart() const
{
    return ClientToChart(ChartPoint{m_window.GetClientWidth() / 2, m_window.GetClientHeight() / 2});
}

void CZEZadoView::AddLinkedCallout()
{
    CBaseViewStyle* style = GetViewStyle();
    std::vector<TaskKey> keys;
    if (style)
        GetSelectedTaskKeys(keys);
    // Also catches a missing view style, since the keys are fetched only when there is one; the
    // style is used below without another test.
    if (keys.empty())
        return;
    ChartRect box;
    if (m_currentItem && !CurrentCallout() && m_chart.GetItemRect(kChartLayout, m_currentItem, box)) {
        // The default style may carry no height; 150 units then stand in, so that the callout
        // still clears the box.
        const int height = DefaultCalloutStyle().m_height > 0 ? DefaultCalloutStyle().m_height : 150;
        const int boxWidth = box.right - box.left;
        const int boxHeight = box.bottom - box.top;
        // Passes the middle of the box and an offset from it: a quarter of the width to the right,
        // and up by half the box, the callout's height and a gap of 50. A box 1000 wide and 400
        // high with a height of 150 gives 250 and -400.
        AddCallout(*style, m_document, (box.left + box.right) / 2, (box.top + box.bottom) / 2, boxWidth / 4,
                   -boxHeight / 2 - height - 50, 50, 50, keys, false, false);
    } else {
        const ChartPoint centre = ClientCentreInChart();
        AddCallout(*style, m_document, centre.x, centre.y, 0, 0, 50, 50, keys, true, true);
    }
}
