#pragma once

#include "platform/GdiTypes.h"
#include "platform/Window.h"

#include <memory>
#include <string>

namespace tvplatform {
class DeviceContext;
}

// A custom format as the data source asks a view for it.
struct ClipboardFormatRequest
{
    unsigned format = 0;  // the registered format number
    int index = -1;
};

// What a view that gives its selection to the clipboard or a drag implements as a second base:
// five flag words (bit 0x1 "offer this format"; the views may keep other bits), the window
// whose picture is the bitmap format, and the renderers of the formats it offers. The base
// renderers log an assertion and give nothing.
class COleDataSourceView
{
public:
    static constexpr unsigned kOfferFormat = 0x1;

    COleDataSourceView();
    virtual ~COleDataSourceView();

    // The client rectangle of the view window; an assertion and an empty rectangle without one.
    virtual void GetClientBounds(tvplatform::RectI& rect);
    // The view's window (every view overrides this); the base logs an assertion and gives none.
    virtual tvplatform::WindowHandle GetViewWnd();
    virtual unsigned GetCsvFlags() { return m_csvFlags; }
    virtual unsigned GetDibFlags() { return m_dibFlags; }
    virtual unsigned GetRtfFlags() { return m_rtfFlags; }
    virtual unsigned GetHtmlFlags() { return m_htmlFlags; }
    virtual unsigned GetTextFlags() { return m_textFlags; }
    // Draws the view's picture for the bitmap format (the base logs an assertion).
    virtual void DrawForClipboard(tvplatform::DeviceContext& dc);
    virtual void PrepareClipboardDC(tvplatform::DeviceContext& dc, int value) {}
    void SetCsvFlags(unsigned flags) { m_csvFlags = flags; }
    void SetDibFlags(unsigned flags) { m_dibFlags = flags; }
    void SetRtfFlags(unsigned flags) { m_rtfFlags = flags; }
    void SetHtmlFlags(unsigned flags) { m_htmlFlags = flags; }
    void SetTextFlags(unsigned flags) { m_textFlags = flags; }
    // Each appends its format's bytes (no final zero byte) and answers success.
    virtual bool RenderCsv(std::string& file);
    virtual bool RenderRtf(std::string& file);
    virtual bool RenderHtml(std::string& file);
    virtual bool RenderText(std::string& file);
    virtual bool RenderCustomFormat(const ClipboardFormatRequest& format, std::string& file);

    // Lives as long as the view: delayed renderers left on the clipboard check it before they
    // ask a view that may be gone.
    std::weak_ptr<void> AliveToken() const { return m_alive; }

protected:
    unsigned m_csvFlags = 0;
    unsigned m_textFlags = 0;
    unsigned m_rtfFlags = 0;
    unsigned m_htmlFlags = 0;
    unsigned m_dibFlags = 0;

private:
    std::shared_ptr<void> m_alive;
};
