#pragma once

#include "graphics/DeviceContext.h"

#include <cstdint>

// What the timescale cell asks of the view that owns its grid (the task sheet): to draw its
// timescale into a rectangle, and whether the view's style doubles the timescale's height. The
// cell's data word points to the view; only a view that exists counts as one (every view
// registers itself while it lives).
class IGridTimescaleView
{
public:
    IGridTimescaleView();
    IGridTimescaleView(const IGridTimescaleView&);
    IGridTimescaleView& operator=(const IGridTimescaleView&) = default;
    virtual ~IGridTimescaleView();

    // Draws the timescale tiers with the text colour and font the cell selected.
    virtual void DrawTimescale(tvplatform::DeviceContext& dc, const tvplatform::RectI& rect) = 0;
    // The view style's timescale flag.
    virtual bool HasTimescaleFlag() const = 0;

    // The live view a data word points to; null for anything else.
    static IGridTimescaleView* FromData(std::uintptr_t data);
    // The word a timescale cell keeps to point to this view.
    std::uintptr_t AsData() { return reinterpret_cast<std::uintptr_t>(this); }
};
