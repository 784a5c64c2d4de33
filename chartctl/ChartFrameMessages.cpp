/*
 * Maps the frame's window messages and CCM_ messages to handlers that unpack wp and lp and call
 * the chart window. The handlers keep no state of their own: they read or change members of the
 * window they are given, and those that change units or line steps recompute the layout. Most
 * record messages answer 0 for a null pointer and 1 when done.
 */
#include "chartctl/ChartMessageArgs.h"
#include "chartctl/ChartMessageTable.h"
#include "chartctl/VandrelWnd.h"

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;

// The frame's messages: painting, size, scroll bars, keys and wheel, zoom, scroll position,
// coordinate conversion and the frame's options.
std::span<const ChartMessageEntry> ChartMessages::FrameEntries()
{
    using namespace tvplatform;
    constexpr ChartPart kFrame = ChartPart::Frame;
    // Static, so the span handed out stays valid after the return; the lambdas capture nothing and
    // get their window with each call.
    static const ChartMessageEntry entries[] = {
        {kMsgPaint, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // The paint message carries a pointer to a device context in wp and to a rectangle in
             // lp. Without a context there is nothing to paint on, and the message still counts as
             // handled.
             if (wp)
                 w.OnPaint(*RecordOf<DeviceContext>(wp), RecordOf<const RectI>(lp));
             return 0;
         }},
        {kMsgEraseBackground, kFrame, [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { return 1; }},
        {kMsgSize, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // Size codes 0 (restored) and 2 (maximized) are passed on. A minimized window reports
             // no useful size and keeps its layout. Width is the low word and height the high
             // word: 0x01E00280 is 640 by 480.
             if (wp == 0 || wp == 2)
                 w.OnSize(static_cast<int>(lp & 0xFFFF), static_cast<int>((lp >> 16) & 0xFFFF));
             return 0;
         }},
        {kMsgHScroll, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult {
             // The low word is the scroll code; the thumb position in the high word is not passed
             // on.
             w.OnScroll(false, static_cast<unsigned>(wp & 0xFFFF));
             return 0;
         }},
        {kMsgVScroll, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult {
             w.OnScroll(true, static_cast<unsigned>(wp & 0xFFFF));
             return 0;
         }},
        {kMsgKeyDown, kFrame,
         [](CVandrelWnd& w, unsigned m, WParam wp, LParam lp) -> LResult {
             // The low word of lp is the repeat count. The key then goes on to the default
             // procedure as well, with its parameters unchanged.
             w.OnKeyDown(static_cast<unsigned>(wp), static_cast<int>(lp & 0xFFFF));
             return DefaultWindowProcedure(w.Handle(), m, wp, lp);
         }},
        {kMsgMouseWheel, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // The high word is the wheel movement and has to pass through a signed 16-bit type:
             // 0xFF88 means -120, which would otherwise arrive as 65416.
             w.OnMouseWheel(static_cast<unsigned>(wp & 0xFFFF), static_cast<std::int16_t>((wp >> 16) & 0xFFFF), PointOf(lp));
             return 0;
         }},
        {kMsgGetDialogCode, kFrame, [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { return 0x81; }},
        {kMsgQueryNewPalette, kFrame, [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { return 0; }},
        {kMsgPaletteChanged, kFrame, [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { return 0; }},
        {kMsgSetRedraw, kFrame, [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { return 0; }},
        {CCM_GETEXTENT, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // A null pointer is tolerated here: nothing is written and the answer is still 1.
             if (auto* r = RecordOf<ChartRect>(lp))
                 *r = ToChartRect(w.m_extent);
             return 1;
         }},
        {CCM_GETUNITSPERINCH, kFrame, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return w.m_styles.m_unitsPerInch; }},
        {CCM_SETUNITSPERINCH, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam) -> LResult {
             int units = static_cast<int>(wp);
             // Zero or negative units are ignored, though the answer stays 1. The style set and
             // the window hold their own copies, which must change together. The margins are reset
             // to a quarter inch, 24 at 96 units, replacing earlier ones.
             if (units > 0) {
                 w.m_styles.m_unitsPerInch = w.m_unitsPerInch = units;
                 w.m_marginX = w.m_marginY = units / 4;
                 w.Recompute();
             }
             return 1;
         }},
        {CCM_SETZOOM, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // The answer is whatever SetZoom returns, not a fixed success value.
             return w.SetZoom(static_cast<ChartFitMode>(static_cast<int>(wp)), static_cast<int>(lp));
         }},
        {CCM_GETZOOM, kFrame, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return w.m_zoom; }},
        {CCM_GETZOOMMODE, kFrame, [](CVandrelWnd& w, unsigned, WParam, LParam) -> LResult { return static_cast<LResult>(w.m_fitMode); }},
        {CCM_SCROLLSTEP, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             return w.OnScrollStep(static_cast<unsigned>(wp), lp != 0);
         }},
        {CCM_SETLINESTEPS, kFrame,
         [](CVandrelWnd& w, unsigned, WParam wp, LParam lp) -> LResult {
             // Both steps are stored unchecked, then the layout is recomputed so that they take
             // effect.
             w.m_customStep = {static_cast<int>(wp), static_cast<int>(lp)};
             w.Recompute();
             return 1;
         }},
        {CCM_CLIENTTOCHART, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // The record is both input and output: the client point is read from it and
             // overwritten with the chart point.
             auto* p = RecordOf<ChartPoint>(lp);
             if (!p)
                 return 0;
             PointI q = w.ClientToChart(PointI{p->x, p->y});
             *p = ChartPoint{q.x, q.y};
             return 1;
         }},
        {CCM_CHARTTOCLIENT, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // The reverse conversion, with the same in-place record.
             auto* p = RecordOf<ChartPoint>(lp);
             if (!p)
                 return 0;
             PointI q = w.ChartToClient(PointI{p->x, p->y});
             *p = ChartPoint{q.x, q.y};
             return 1;
         }},
        {CCM_SETSCROLLPOS, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* p = RecordOf<const ChartPoint>(lp);
             if (!p)
                 return 0;
             // Set before the repaint is requested, so that the next paint uses the new origin.
             w.SetScrollOrigin(PointI{p->x, p->y});
             w.Invalidate();
             return 1;
         }},
        {CCM_GETSCROLLPOS, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             // Reports the top left corner of the view rectangle.
             auto* p = RecordOf<ChartPoint>(lp);
             if (!p)
                 return 0;
             *p = ChartPoint{w.m_viewRect.left, w.m_viewRect.top};
             return 1;
         }},
        {CCM_GETOPTIONS, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<ChartOptionsRecord>(lp);
             if (!r)
                 return 0;
             // Fills the same record type that CCM_SETOPTIONS takes, so a caller can read it,
             // change one field and send it back.
             r->layoutMode = w.m_layoutMode;
             r->centre = w.m_centreSmall;
             r->marginX = w.m_marginX;
             r->marginY = w.m_marginY;
             r->backColor = w.m_backgroundColor;
             return 1;
         }},
        {CCM_SETOPTIONS, kFrame,
         [](CVandrelWnd& w, unsigned, WParam, LParam lp) -> LResult {
             auto* r = RecordOf<const ChartOptionsRecord>(lp);
             if (!r)
                 return 0;
             // Passed on as a whole, so the caller has to fill in each field, not just the ones it
             // wants changed.
             w.SetOptions(*r);
             return 1;
         }},
    };
    return entries;
}

} // namespace vandrel
