#pragma once

#include "platform/core/Window.h"
#include "platform/graphics/GdiTypes.h"

namespace vandrel {

// The chart window's base: the window handle, the chart extent and its scroll area, zoom and
// units. Painting, scrolling and fitting come with the window frame.
class CChartWnd
{
public:
    virtual ~CChartWnd() = default;

    tvplatform::WindowHandle Handle() const { return m_hwnd; }
    void Attach(tvplatform::WindowHandle hwnd) { m_hwnd = hwnd; }
    void Invalidate() const { tvplatform::InvalidateWindow(m_hwnd); }

    void SetExtent(const tvplatform::RectI& rect)
    {
        m_extent = rect;
        m_scrollArea = rect.Inflated(m_marginX, m_marginY);
    }

    tvplatform::WindowHandle m_hwnd = 0;
    tvplatform::RectI m_extent;
    tvplatform::RectI m_scrollArea;
    int m_zoom = 100;
    int m_fitMode = 0;
    tvplatform::ColorValue m_backgroundColor = 0xFFFFFF;
    int m_unitsPerInch = 144;
    int m_marginX = 36;
    int m_marginY = 36;
};

} // namespace vandrel
