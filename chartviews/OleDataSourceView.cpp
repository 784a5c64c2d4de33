/*
 * Supplies the base behaviour of a view that gives data away: drawing, rendering and asking for
 * the window log a failed check and yield nothing, so a view overrides what its flag words offer.
 * GetClientBounds works for a derived view through its GetViewWnd.
 */
#include "chartviews/OleDataSourceView.h"

#include "platform/LogTarget.h"

namespace {
constexpr const char* kSource = "COleDataSourceEx";
}

// The number is of no account; the shared pointer exists so that weak copies expire when the view
// is destroyed.
COleDataSourceView::COleDataSourceView() : m_alive(std::make_shared<int>(0)) {}

COleDataSourceView::~COleDataSourceView() = default;

void COleDataSourceView::GetClientBounds(tvplatform::RectI& rect)
{
    // Emptied first, so that a view without a window gives an empty rectangle, which the picture
    // renderer takes as failure.
    rect = {};
    const tvplatform::WindowHandle window = GetViewWnd();
    if (!TV_CHECK_IN(kSource, tvplatform::IsWindowHandle(window)))
        return;
    int width = 0, height = 0;
    tvplatform::ClientSize(window, width, height);
    rect = {0, 0, width, height};
}

tvplatform::WindowHandle COleDataSourceView::GetViewWnd()
{
    TV_CHECK_IN(kSource, false);
    return 0;
}

void COleDataSourceView::DrawForClipboard(tvplatform::DeviceContext&)
{
    TV_CHECK_IN(kSource, false);
}

bool COleDataSourceView::RenderCsv(std::string&)
{
    return TV_CHECK_IN(kSource, false);
}

bool COleDataSourceView::RenderRtf(std::string&)
{
    return TV_CHECK_IN(kSource, false);
}

bool COleDataSourceView::RenderHtml(std::string&)
{
    return TV_CHECK_IN(kSource, false);
}

bool COleDataSourceView::RenderText(std::string&)
{
    return TV_CHECK_IN(kSource, false);
}

bool COleDataSourceView::RenderCustomFormat(const ClipboardFormatRequest&, std::string&)
{
    return TV_CHECK_IN(kSource, false);
}
