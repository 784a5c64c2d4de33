#include "grid/GridCellDateTime.h"

#include <ctime>

namespace {

DateValue LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return DateValue::Invalid();
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

CGridCellDateTime::CGridCellDateTime() : m_dtValue(LocalNow()), m_dtDefault(m_dtValue) {}

const GridCellClass& CGridCellDateTime::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellDateTime",
                                         [] { return std::unique_ptr<CGridCellBase>(new CGridCellDateTime); }};
    return cellClass;
}
