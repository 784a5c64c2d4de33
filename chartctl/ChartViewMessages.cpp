/*
 * Answers window messages from a static table whose rows pair a message id with a small handler. A
 * handler unpacks the two message parameters, calls the window it is given and turns the outcome
 * into the message result. Handlers that take a single record test its pointer for zero first, and
 * those that select, reveal or redraw an item resolve its handle before acting. The rows hold no
 * state; what changes belongs to the window.
 */
#include "chartctl/ChartMessageArgs.h"
#include "chartctl/ChartMessageTable.h"
#include "chartctl/VandrelWnd.h"

#include <span>

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;

// The view's messages: selection and the right button (both told to the parent), hit tests,
// item and bar rectangles in client pixels, what is shown and redrawn.
std::span<const ChartMessageEntry> ChartMessages::ViewEntries()
{
    constexpr ChartPart kView = ChartPart::View;
    // Static storage keeps the returned span valid after the call ends.
    static const ChartMessageEntry entries[] = {
        {tvplatform::kMsgRButtonDown, kView,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             w.OnRightButton(PointOf(lp));
             return 0;
         }},
        {CCM_SELECTITEM, kView,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             CTreeItem* item = nullptr;
             // Zero lParam is a valid request that passes a null item to Select, while a non-zero
             // handle that finds no item returns 0 and leaves the selection alone.
             if (lp != 0) {
                 item = w.ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lp)));
                 if (!item)
                     return 0;
             }
             w.Select(item, wp != 0);
             return 1;
         },
         0, ChartArg::LParam},
        {CCM_GETSHOWROOT, kView, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return w.m_showRoot; }},
        {CCM_SETSHOWROOT, kView,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult { return w.OnSetShowRoot(wp != 0 ? 1 : 0); }},
        {CCM_HITTEST, kView,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnHitTest(*RecordOf<ChartHitTestRecord>(lp)) : 0;
         }},
        {CCM_HITTESTBAR, kView,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnHitTestBar(*RecordOf<ChartBarHitRecord>(lp)) : -1;
         },
         -1},
        {CCM_GETBARRECT, kView,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             return lp ? w.OnGetBarRect(*RecordOf<ChartBarHitRecord>(lp)) : -1;
         },
         -1},
        {CCM_GETITEMRECT, kView,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return lp ? w.OnGetItemRect(static_cast<int>(static_cast<std::intptr_t>(wp)), *RecordOf<ChartRect>(lp)) : 0;
         }},
        {CCM_GETITEMRECTS, kView,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             std::span<ChartItemRectRecord> records;
             if (!RecordsOf(wp, lp, records))
                 return 0;
             for (ChartItemRectRecord& r : records) {
                 ChartRect rect;
                 // The item handle goes in through left, narrowed to 32 bits, and the same
                 // variable is read back as the answer, so every record needs a fresh rectangle.
                 rect.left = static_cast<std::int32_t>(r.item);
                 r.found = w.OnGetItemRect(r.part, rect) ? 1 : 0;
                 r.rect = rect;
             }
             // A result of 1 means the array was usable. Whether an item had a rectangle is told
             // per record by found, so one failure does not stop the rest.
             return 1;
         },
         0, ChartArg::None, {ChartArg::WParam, 0, INT32_MAX}},
        {CCM_ENSUREVISIBLE, kView,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             bool stale = false;
             CTreeItem* target = w.ItemArgument(static_cast<std::uintptr_t>(lp), stale);
             if (!target)
                 return 0;
             // The rectangle is taken from the resolved item, and a non-zero wParam sets the
             // second argument, which asks for centring.
             w.EnsureVisible(target->m_boundsRect, wp != 0);
             return 1;
         },
         0, ChartArg::LParam},
        {CCM_REDRAWITEM, kView,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             bool stale = false;
             if (!w.ItemArgument(static_cast<std::uintptr_t>(lp), stale))
                 return 0;
             // The item is merely checked for existence; Invalidate gets no rectangle, so the
             // request is not narrowed to that item.
             w.Invalidate();
             return 1;
         },
         0, ChartArg::LParam},
    };
    return entries;
}

} // namespace vandrel
