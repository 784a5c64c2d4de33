/*
 * Answers questions about the chart's tree and the boxes around an item by asking the window for
 * one related item at a time. No answers are cached, so a walk costs at least one synchronous
 * message per item passed. The handle 0 ends every walk, which is also how a window that is gone
 * stops them.
 */
#include "viewstyles/ZEZadoCtrl.h"

#include "platform/LogTarget.h"

// Codes of CCM_GETNEXTITEM used by the walks.
namespace {
// The last two are the ends of a range: GetNearestNeighbourItem loops over the codes 12 to 15, so
// these must stay consecutive.
enum : int {
    kNextSibling = 1,
    kParent = 3,
    kFirstChild = 4,
    kFirstDisplayed = 5,
    kNextDisplayed = 16,
    kNearestLeft = 12,
    kNearestBelow = 15,
};
} // namespace

ChartItemHandle CZEZadoCtrl::GetNextItemPreorder(ChartItemHandle item) const
{
    if (const ChartItemHandle child = GetNextItem(kFirstChild, item))
        return child;
    return GetNextItemSkipChildren(item);
}

// Climbs until some ancestor has a next sibling. If A has the children B and C, and B has the
// child D, then D leads up to B and on to C. The climb does not stop where a caller's walk began,
// so walking a single subtree needs its own end test.
ChartItemHandle CZEZadoCtrl::GetNextItemSkipChildren(ChartItemHandle item) const
{
    for (ChartItemHandle current = item; current != 0; current = GetNextItem(kParent, current)) {
        if (const ChartItemHandle sibling = GetNextItem(kNextSibling, current))
            return sibling;
    }
    return 0;
}

bool CZEZadoCtrl::IsDescendantOf(ChartItemHandle item, ChartItemHandle ancestor) const
{
    TV_CHECK_IN("fscmn", item != 0);
    // Starts at the parent, so the item itself never matches; an ancestor of 0 gives false.
    for (ChartItemHandle parent = GetNextItem(kParent, item); parent != 0; parent = GetNextItem(kParent, parent)) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

bool CZEZadoCtrl::AreSiblings(ChartItemHandle item, ChartItemHandle other) const
{
    TV_CHECK_IN("fscmn", item != 0);
    TV_CHECK_IN("fscmn", other != 0);
    const ChartItemHandle parent = GetNextItem(kParent, item);
    // Without the null test, two items without a parent would count as siblings.
    return parent != 0 && parent == GetNextItem(kParent, other);
}

// Searches the displayed items from the first, so asking this for each item of a large chart is
// slow.
bool CZEZadoCtrl::IsItemDisplayed(ChartItemHandle item) const
{
    for (ChartItemHandle shown = GetNextItem(kFirstDisplayed, 0); shown != 0;
         shown = GetNextItem(kNextDisplayed, shown)) {
        if (shown == item)
            return true;
    }
    return false;
}

ChartItemHandle CZEZadoCtrl::GetNearestNeighbourItem(ChartItemHandle item) const
{
    auto centreOf = [this](ChartItemHandle box, long long& x, long long& y) {
        ChartRect rect;
        if (!GetItemRect(-6, box, rect))
            return false;
        x = (static_cast<long long>(rect.left) + rect.right) / 2;
        y = (static_cast<long long>(rect.top) + rect.bottom) / 2;
        return true;
    };
    long long x = 0, y = 0;
    if (!centreOf(item, x, y))
        return 0;
    ChartItemHandle nearest = 0;
    long long nearestDistance = 0;
    for (int code = kNearestLeft; code <= kNearestBelow; ++code) {
        const ChartItemHandle neighbour = GetNextItem(code, item);
        long long nx = 0, ny = 0;
        if (neighbour == 0 || !centreOf(neighbour, nx, ny))
            continue;
        const long long distance = (nx - x) * (nx - x) + (ny - y) * (ny - y);
        // The first neighbour is taken whatever its distance, as nearestDistance still holds 0.
        // After that the strict comparison keeps the earlier code on a tie. Squared distances are
        // enough for ordering.
        if (nearest == 0 || distance < nearestDistance) {
            nearest = neighbour;
            nearestDistance = distance;
        }
    }
    return nearest;
}
