#pragma once

#include "platform/GdiTypes.h"

#include <vector>

namespace tvplatform {
class DeviceContext;
}

// A rectangle the user moves or resizes with the mouse: its rectangle, drawing style, minimum
// size and handle size, the hit test of its handles and the base adjustment after each move.
// The loops that track it live in CTracker.
class CRectTracker
{
public:
    // Drawing styles (any combination).
    enum : unsigned {
        solidLine = 0x1,
        dottedLine = 0x2,
        hatchedBorder = 0x4,
        resizeInside = 0x8,
        resizeOutside = 0x10,
        hatchInside = 0x20,
    };
    // Handle codes.
    enum : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() = default;
    CRectTracker(const tvplatform::RectI& rect, unsigned style) : m_rect(rect), m_nStyle(style) {}
    virtual ~CRectTracker() = default;

    // The handle under a point: a resize handle (0-7, only with a resize style), 8 inside the
    // rectangle, -1 elsewhere.
    int HitTest(tvplatform::PointI point) const;
    // The base adjustment after a move of the given handle: a resized rectangle keeps at least
    // the minimum size, its fixed edges staying where they are.
    virtual void AdjustRect(int handle, tvplatform::RectI& rect);
    // Draws the band (client pixels) in the owner's paint pass.
    void Draw(tvplatform::DeviceContext& dc) const;
    // The strips of the window the band of a rectangle covers (what a move invalidates).
    std::vector<tvplatform::RectI> BandStrips(const tvplatform::RectI& rect) const;

    // Which edges a handle moves: left, top, right, bottom.
    struct Edges
    {
        bool left = false, top = false, right = false, bottom = false;
    };
    static Edges EdgesOfHandle(int handle);

    tvplatform::RectI m_rect;
    unsigned m_nStyle = 0;
    tvplatform::SizeI m_sizeMin{0, 0};
    int m_nHandleSize = 6;
    // Width of the hatched border, drawn inside the rectangle.
    static constexpr int kHatchWidth = 4;

protected:
    tvplatform::RectI HandleRect(int handle) const;
};
