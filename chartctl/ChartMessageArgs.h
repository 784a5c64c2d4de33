#pragma once

#include "platform/GdiTypes.h"
#include "platform/Window.h"

#include "vandrel/ChartProtocol.h"

#include <cstddef>
#include <cstdint>
#include <span>

// How the chart window reads message parameters: records behind pointers, item handles in the
// low 32 bits, points packed as two signed 16-bit halves.
namespace vandrel {

template <typename T>
T* RecordOf(tvplatform::LParam lParam)
{
    return reinterpret_cast<T*>(lParam);
}

template <typename T>
T* RecordOf(tvplatform::WParam wParam)
{
    return reinterpret_cast<T*>(wParam);
}

// The wParam records at lParam of a message that takes an array; false for a count without an
// array (a negative count is refused by the message's range before).
template <typename T>
bool RecordsOf(tvplatform::WParam wParam, tvplatform::LParam lParam, std::span<T>& records)
{
    const std::size_t count = static_cast<std::size_t>(wParam);
    if (count > 0 && !lParam)
        return false;
    records = std::span<T>(reinterpret_cast<T*>(lParam), count);
    return true;
}

inline std::uint32_t HandleOf(std::uintptr_t value)
{
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

inline tvplatform::PointI PointOf(tvplatform::LParam lParam)
{
    return tvplatform::PointI{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

inline tvplatform::RectI ToRect(const ChartRect& r)
{
    return tvplatform::RectI{r.left, r.top, r.right, r.bottom};
}

inline ChartRect ToChartRect(const tvplatform::RectI& r)
{
    return ChartRect{r.left, r.top, r.right, r.bottom};
}

} // namespace vandrel
