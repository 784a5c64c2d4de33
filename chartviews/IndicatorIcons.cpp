/*
 * Draws five small task icons in code and keeps each one for later calls. IndicatorIcon turns away
 * numbers outside 403-407, looks in a map that lives as long as the program, and on a miss has
 * MakeIcon draw the picture. MakeIcon picks the drawing routine by number; the routines share the
 * Pen, Brush and Hollow helpers, which select into the same device context, so each selection
 * holds until the next one.
 */
#include "chartviews/IndicatorIcons.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"

#include <map>

using namespace tvplatform;

namespace {

constexpr int kSize = 16;

// Colours with red in the low byte.
constexpr ColorValue kGreen = 0x2E9A2E;
constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kBlue = 0xC06020;
constexpr ColorValue kRed = 0x2020D0;
constexpr ColorValue kGrey = 0x606060;
constexpr ColorValue kPaper = 0x80F0FF;
constexpr ColorValue kInk = 0x404040;

void Pen(DeviceContext& dc, ColorValue color, int width)
{
    PenSpec pen;
    pen.color = color;
    pen.width = width;
    dc.SelectPen(pen);
}

void Brush(DeviceContext& dc, ColorValue color)
{
    BrushSpec brush;
    brush.color = color;
    dc.SelectBrush(brush);
}

void Hollow(DeviceContext& dc)
{
    BrushSpec brush;
    brush.hollow = true;
    dc.SelectBrush(brush);
}

// A green disc with a white tick.
void DrawCompleted(DeviceContext& dc)
{
    Pen(dc, kGreen, 1);
    Brush(dc, kGreen);
    dc.Ellipse({1, 1, 15, 15});
    Pen(dc, kWhite, 2);
    dc.Polyline({{4, 8}, {7, 11}, {12, 5}});
}

// Two links of a chain across the square.
void DrawHyperlink(DeviceContext& dc)
{
    Pen(dc, kBlue, 2);
    Hollow(dc);
    dc.RoundRect({1, 5, 10, 11}, 5, 5);
    dc.RoundRect({6, 5, 15, 11}, 5, 5);
}

// A calendar sheet with a coloured heading and a pin in the day grid.
void DrawConstraint(DeviceContext& dc, ColorValue heading)
{
    Pen(dc, kGrey, 1);
    Brush(dc, kWhite);
    dc.Rectangle({1, 2, 15, 15});
    dc.FillSolidRect({1, 2, 15, 6}, heading);
    // x takes 4, 8 and 12 and y takes 8 and 11 (14 is past the limit), which gives six dots of 2
    // by 2 pixels.
    for (int x = 4; x <= 12; x += 4)
        for (int y = 8; y <= 12; y += 3)
            dc.FillSolidRect({x - 1, y - 1, x + 1, y + 1}, kGrey);
    // Drawn after the dots, because it covers the middle one of the lower row.
    dc.FillSolidRect({7, 10, 11, 14}, heading);
}

// A yellow note with a folded corner and lines of writing.
void DrawNotes(DeviceContext& dc)
{
    Pen(dc, kGrey, 1);
    Brush(dc, kPaper);
    dc.Polygon({{2, 1}, {11, 1}, {14, 4}, {14, 15}, {2, 15}});
    dc.Polyline({{11, 1}, {11, 4}, {14, 4}});
    for (int y = 6; y <= 12; y += 3)
        dc.FillSolidRect({4, y, 12, y + 1}, kInk);
}

Bitmap MakeIcon(int number)
{
    Bitmap icon(kSize, kSize);
    DeviceContext dc(icon);
    switch (number) {
    case 403: DrawCompleted(dc); break;
    case 404: DrawHyperlink(dc); break;
    case 405: DrawConstraint(dc, kRed); break;
    case 406: DrawConstraint(dc, kBlue); break;
    case 407: DrawNotes(dc); break;
    default: break;
    }
    return icon;
}

} // namespace

const Bitmap* IndicatorIcon(int number)
{
    // Tested before the map is touched, so other numbers add no empty entries.
    if (number < 403 || number > 407)
        return nullptr;
    static std::map<int, Bitmap> icons;
    auto it = icons.find(number);
    if (it == icons.end())
        it = icons.emplace(number, MakeIcon(number)).first;
    // The pointer stays good while more icons are added, since a std::map does not move its
    // elements.
    return it->second.IsValid() ? &it->second : nullptr;
}
