#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

// Plain geometry and colour values shared by the drawing classes: integer points and
// rectangles (right and bottom exclusive, as the charts use them), colour values with red in the
// low byte, and the rounding multiply-divide that every unit conversion uses.
namespace tvplatform {

using ColorValue = std::uint32_t;  // 0x00BBGGRR

enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Miter, Bevel };

constexpr ColorValue MakeColor(int r, int g, int b)
{
    return static_cast<ColorValue>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorValue c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorValue c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorValue c) { return static_cast<int>((c >> 16) & 0xFF); }

// number × numerator / denominator rounded half away from zero, clamped to the int range; -1
// when the denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// Geometry that can leave the int range is computed in 64 bits and clamped where it returns to
// int, so that no coordinate a caller passes makes the arithmetic overflow.
constexpr int ClampToInt(long long value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
constexpr int AddClamped(int a, long long b)
{
    return ClampToInt(a + b);
}
// MulDiv of wide numbers, clamped to the int range; -1 when the denominator is 0.
int MulDivClamped(long long number, long long numerator, long long denominator);

struct PointI
{
    int x = 0;
    int y = 0;
    bool operator==(const PointI&) const = default;
};

struct SizeI
{
    int cx = 0;
    int cy = 0;
    bool operator==(const SizeI&) const = default;
};

struct RectI
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const RectI&) const = default;
    int Width() const { return ClampToInt(static_cast<long long>(right) - left); }
    int Height() const { return ClampToInt(static_cast<long long>(bottom) - top); }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(PointI p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Offset(int dx, int dy)
    {
        left = AddClamped(left, dx);
        right = AddClamped(right, dx);
        top = AddClamped(top, dy);
        bottom = AddClamped(bottom, dy);
    }
    void Inflate(int dx, int dy)
    {
        left = AddClamped(left, -static_cast<long long>(dx));
        right = AddClamped(right, dx);
        top = AddClamped(top, -static_cast<long long>(dy));
        bottom = AddClamped(bottom, dy);
    }
    RectI Offsetted(int dx, int dy) const { RectI r = *this; r.Offset(dx, dy); return r; }
    RectI Inflated(int dx, int dy) const { RectI r = *this; r.Inflate(dx, dy); return r; }
    void Normalize()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
};

// Intersection; the empty rectangle (0, 0, 0, 0) when they do not meet.
RectI IntersectRects(const RectI& a, const RectI& b);
// Union; an empty operand does not count.
RectI UnionRects(const RectI& a, const RectI& b);
bool RectsMeet(const RectI& a, const RectI& b);

} // namespace tvplatform
