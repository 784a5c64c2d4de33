/*
 * Registers a view's address on construction and erases it on destruction, so that a data word is
 * cast to a pointer only after the set has confirmed it.
 */
#include "grid/GridTimescaleView.h"

#include <unordered_set>

namespace {

// The views that exist, by address.
std::unordered_set<std::uintptr_t>& LiveViews()
{
    static std::unordered_set<std::uintptr_t> views;
    return views;
}

} // namespace

IGridTimescaleView::IGridTimescaleView()
{
    LiveViews().insert(AsData());
}

IGridTimescaleView::IGridTimescaleView(const IGridTimescaleView&)
{
    // A copy lives at its own address, so it registers too.
    LiveViews().insert(AsData());
}

IGridTimescaleView::~IGridTimescaleView()
{
    LiveViews().erase(AsData());
}

IGridTimescaleView* IGridTimescaleView::FromData(std::uintptr_t data)
{
    return LiveViews().count(data) ? reinterpret_cast<IGridTimescaleView*>(data) : nullptr;
}
