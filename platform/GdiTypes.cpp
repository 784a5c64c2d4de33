/*
 * Does the rounding multiply-divide and the rectangle algebra on plain int values. Both scalers
 * work on magnitudes in a wider type, put the sign back at the end and clamp, so a result beyond
 * int saturates. The rectangle functions return new values and keep no state.
 */
#include "platform/GdiTypes.h"

#include <cstdlib>

namespace tvplatform {

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    long long product = static_cast<long long>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    long long p = product < 0 ? -product : product;
    long long d = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    // Adding half the divisor to the magnitude rounds halves away from zero: -5 * 1 / 2 gives (5 +
    // 1) / 2 = 3, then -3.
    long long q = (p + d / 2) / d;
    return ClampToInt(negative ? -q : q);
}

int MulDivClamped(long long number, long long numerator, long long denominator)
{
    if (denominator == 0)
        return -1;
    __int128 product = static_cast<__int128>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    __int128 p = product < 0 ? -product : product;
    __int128 d = denominator < 0 ? -static_cast<__int128>(denominator) : denominator;
    __int128 q = (p + d / 2) / d;
    if (negative)
        q = -q;
    return q < INT_MIN ? INT_MIN : q > INT_MAX ? INT_MAX : static_cast<int>(q);
}

RectI IntersectRects(const RectI& a, const RectI& b)
{
    RectI r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.IsEmpty())
        return RectI{};
    return r;
}

RectI UnionRects(const RectI& a, const RectI& b)
{
    // Two empty operands give the zero rectangle, whatever their coordinates were.
    if (a.IsEmpty())
        return b.IsEmpty() ? RectI{} : b;
    if (b.IsEmpty())
        return a;
    return RectI{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool RectsMeet(const RectI& a, const RectI& b)
{
    return !IntersectRects(a, b).IsEmpty();
}

} // namespace tvplatform
