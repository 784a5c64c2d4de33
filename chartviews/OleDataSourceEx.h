#pragma once

#include "platform/ClipboardWriter.h"
#include "platform/GdiTypes.h"

#include <string>
#include <vector>

class COleDataSourceView;

// The data that a view gives to the clipboard (Copy) or to a drag: the standard formats the
// view's flag words offer (comma-separated values "Csv", plain text, "Rich Text Format",
// "HTML Format", a picture of the view) and the custom formats added, each rendered at once or,
// in delayed mode, only when a receiver asks (each time it asks). A format whose renderer fails,
// writes nothing or throws is left out.
//
// Typical use: construct with the clipboard writer and the view, set the view's flag words,
// AddCustomFormat, then CopyToClipboard or DoDragDropEx. The object may live on the caller's stack: the clipboard
// keeps copies of the rendered bytes, and delayed renderers ask the view only while it exists.
class COleDataSourceEx
{
public:
    // The writer receives the copies and drags; it must outlive the object.
    COleDataSourceEx(tvplatform::IClipboardWriter& clipboard, COleDataSourceView* view, bool delayed);
    virtual ~COleDataSourceEx();
    COleDataSourceEx(const COleDataSourceEx&) = delete;
    COleDataSourceEx& operator=(const COleDataSourceEx&) = delete;

    // Renders a format into a file on a receiver's request: "Csv", CF_TEXT, "Rich Text Format",
    // "HTML Format" to their renderers, any other to the custom renderer. False on failure.
    virtual bool OnRenderFileData(unsigned format, std::string& file);
    // The bitmap format (a PNG picture of the view's client area); false without one.
    virtual bool RenderDib(std::string& bytes);
    // Caches every format, runs the drag and releases the bitmap; answers the drop effect.
    virtual int DoDragDropEx(int allowedEffects, const tvplatform::RectI* startRect = nullptr);
    virtual void ReleaseBitmap() { m_bitmap.clear(); }
    virtual void AddCustomFormat(unsigned format) { m_customFormats.push_back(format); }
    virtual void CacheCustomFormats();
    virtual void CacheCsv();
    virtual void CacheDib();
    // Comma-separated values, plain text, rich text, HTML, bitmap, custom formats.
    virtual void CacheAll();
    virtual void CacheRtf();
    virtual void CacheHtml();
    // Caches every format and puts them on the clipboard; false when it could not be taken.
    virtual bool CopyToClipboard();
    virtual void CacheText();

    // What is offered so far, in order.
    const std::vector<tvplatform::ClipboardFormatData>& Formats() const { return m_formats; }
    // The picture last made for the bitmap format (PNG bytes; empty when none).
    const std::string& Bitmap() const { return m_bitmap; }

private:
    void CacheStandard(unsigned flags, unsigned format);
    void Put(tvplatform::ClipboardFormatData data);
    void Offer(unsigned format, std::string bytes);
    void OfferDelayed(unsigned format);
    // Makes the view's picture; false without a view window or with an empty client area.
    bool MakeBitmap();

    tvplatform::IClipboardWriter& m_clipboard;
    COleDataSourceView* m_view;
    bool m_delayed;
    std::string m_bitmap;
    std::vector<unsigned> m_customFormats;
    std::vector<tvplatform::ClipboardFormatData> m_formats;
};
