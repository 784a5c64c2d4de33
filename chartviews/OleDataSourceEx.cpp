/*
 * Collects what a view can render and hands it to the clipboard or to a drag. CacheAll goes
 * through the formats in a fixed order; each one that the view's flags offer is either rendered
 * now into bytes or stored as a renderer to be run on request. Put keeps one entry per format in
 * m_formats, the list that CopyToClipboard and DoDragDropEx pass to the writer. Renderers run
 * behind catch-all handlers, so an exception in a view costs a format and does not reach the
 * caller.
 */
#include "chartviews/OleDataSourceEx.h"

#include "chartviews/OleDataSourceView.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/LogTarget.h"

#include <algorithm>

using namespace tvplatform;

namespace {

constexpr const char* kSource = "COleDataSourceEx";

unsigned CsvFormat()
{
    return RegisterClipboardFormat("Csv");
}
unsigned RtfFormat()
{
    return RegisterClipboardFormat("Rich Text Format");
}
unsigned HtmlFormat()
{
    return RegisterClipboardFormat("HTML Format");
}

// A format of the view rendered into a file: false on failure, an empty file or an exception.
bool RenderForView(COleDataSourceView& view, unsigned format, std::string& file)
{
    // Formats other than the four standard ones go to the view's custom renderer. An exception
    // counts as failure, though the file may then hold part of the output, so callers must go by
    // the answer.
    try {
        bool done;
        if (format == CsvFormat())
            done = view.RenderCsv(file);
        else if (format == kClipboardText)
            done = view.RenderText(file);
        else if (format == RtfFormat())
            done = view.RenderRtf(file);
        else if (format == HtmlFormat())
            done = view.RenderHtml(file);
        else
            done = view.RenderCustomFormat({format, -1}, file);
        return done;
    } catch (...) {
        return false;
    }
}

// The view's picture: its client area on white, drawn by the view; PNG bytes.
bool RenderViewPicture(COleDataSourceView& view, std::string& bytes)
{
    bytes.clear();
    try {
        if (!TV_CHECK_IN(kSource, IsWindowHandle(view.GetViewWnd())))
            return false;
        RectI bounds;
        view.GetClientBounds(bounds);
        if (bounds.IsEmpty())
            return false;
        Bitmap picture(bounds.Width(), bounds.Height());
        if (!picture.IsValid())
            return false;
        {
            // The inner scope ends the device context before the bitmap it draws on is encoded.
            DeviceContext dc(picture);
            view.PrepareClipboardDC(dc, 0);
            dc.FillSolidRect(bounds, 0xFFFFFF);
            view.DrawForClipboard(dc);
        }
        return picture.EncodePng(bytes) && !bytes.empty();
    } catch (...) {
        bytes.clear();
        return false;
    }
}

} // namespace

COleDataSourceEx::COleDataSourceEx(tvplatform::IClipboardWriter& clipboard, COleDataSourceView* view, bool delayed)
    : m_clipboard(clipboard), m_view(view), m_delayed(delayed)
{
}

COleDataSourceEx::~COleDataSourceEx()
{
    ReleaseBitmap();
    m_formats.clear();
    m_customFormats.clear();
}

void COleDataSourceEx::Put(ClipboardFormatData data)
{
    // A format offered again replaces its earlier entry.
    auto same = std::find_if(m_formats.begin(), m_formats.end(),
                             [&data](const ClipboardFormatData& d) { return d.format == data.format; });
    // Replacing in place keeps the position of the first offer, so caching twice on one object
    // neither doubles a format nor changes the order.
    if (same != m_formats.end())
        *same = std::move(data);
    else
        m_formats.push_back(std::move(data));
}

void COleDataSourceEx::Offer(unsigned format, std::string bytes)
{
    ClipboardFormatData data;
    data.format = format;
    data.bytes = std::move(bytes);
    Put(std::move(data));
}

void COleDataSourceEx::OfferDelayed(unsigned format)
{
    // The renderer may run after this object and even the view are gone: it holds the view
    // only with its alive token.
    COleDataSourceView* view = m_view;
    // Callers have checked that m_view is not null. The pointer is copied to a local so that the
    // lambdas capture the view and not this object.
    std::weak_ptr<void> alive = view->AliveToken();
    ClipboardFormatData data;
    data.format = format;
    if (format == kClipboardDib)
        data.render = [view, alive](std::string& bytes) {
            return !alive.expired() && RenderViewPicture(*view, bytes);
        };
    else
        data.render = [view, alive, format](std::string& file) {
            return !alive.expired() && RenderForView(*view, format, file) && !file.empty();
        };
    Put(std::move(data));
}

void COleDataSourceEx::CacheStandard(unsigned flags, unsigned format)
{
    // Bit 0x1 decides: flag words 1 and 3 offer the format, 0 and 2 do not.
    if (!m_view || !(flags & COleDataSourceView::kOfferFormat))
        return;
    if (m_delayed) {
        // Nothing is rendered here, so a delayed format is listed even if its renderer later
        // fails.
        OfferDelayed(format);
        return;
    }
    std::string file;
    if (RenderForView(*m_view, format, file) && !file.empty())
        Offer(format, std::move(file));
}

void COleDataSourceEx::CacheCsv()
{
    if (m_view)
        CacheStandard(m_view->GetCsvFlags(), CsvFormat());
}

void COleDataSourceEx::CacheText()
{
    if (m_view)
        CacheStandard(m_view->GetTextFlags(), kClipboardText);
}

void COleDataSourceEx::CacheRtf()
{
    if (m_view)
        CacheStandard(m_view->GetRtfFlags(), RtfFormat());
}

void COleDataSourceEx::CacheHtml()
{
    if (m_view)
        CacheStandard(m_view->GetHtmlFlags(), HtmlFormat());
}

void COleDataSourceEx::CacheDib()
{
    if (!m_view || !(m_view->GetDibFlags() & COleDataSourceView::kOfferFormat))
        return;
    if (m_delayed) {
        OfferDelayed(kClipboardDib);
        return;
    }
    // The entry gets its own copy of the bytes; m_bitmap keeps the picture for Bitmap() until
    // ReleaseBitmap.
    if (MakeBitmap())
        Offer(kClipboardDib, m_bitmap);
}

bool COleDataSourceEx::MakeBitmap()
{
    ReleaseBitmap();
    // RenderViewPicture clears the string on entry and when it catches an exception, so a failure
    // leaves no older picture behind.
    return m_view && RenderViewPicture(*m_view, m_bitmap);
}

void COleDataSourceEx::CacheCustomFormats()
{
    if (!m_view)
        return;
    for (unsigned format : m_customFormats) {
        if (m_delayed) {
            OfferDelayed(format);
            continue;
        }
        std::string file;
        try {
            // A refusal or an empty file skips this format and goes on with the next. This calls
            // the view directly, not through RenderForView, because here an exception has to be
            // told apart from a refusal.
            if (!m_view->RenderCustomFormat({format, -1}, file) || file.empty())
                continue;
        } catch (...) {
            // An exception ends the custom formats.
            break;
        }
        Offer(format, std::move(file));
    }
}

void COleDataSourceEx::CacheAll()
{
    CacheCsv();
    CacheText();
    CacheRtf();
    CacheHtml();
    CacheDib();
    CacheCustomFormats();
}

bool COleDataSourceEx::CopyToClipboard()
{
    CacheAll();
    return m_clipboard.SetClipboard(m_formats);
}

int COleDataSourceEx::DoDragDropEx(int allowedEffects, const RectI*)
{
    CacheAll();
    const int effect = m_clipboard.DoDragDrop(m_formats, allowedEffects);
    // The entries in m_formats hold their own bytes, so the picture can go once the drag has
    // returned.
    ReleaseBitmap();
    return effect;
}

bool COleDataSourceEx::OnRenderFileData(unsigned format, std::string& file)
{
    // An empty file is not refused here: the answer is the renderer's own.
    return m_view && RenderForView(*m_view, format, file);
}

bool COleDataSourceEx::RenderDib(std::string& bytes)
{
    if (!MakeBitmap())
        return false;
    bytes = m_bitmap;
    return true;
}
