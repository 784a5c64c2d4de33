/*
 * Keeps chart items' rectangles in a vector ascending by item, so that they can be found, moved
 * and merged without asking the chart again. Assign and Refresh fetch rectangles from the chart in
 * one call, while Shift and Retain work only on what is held. Lookups go through a slot array when
 * item numbers are dense and by binary search otherwise, so whatever changes places in the vector
 * must rebuild the slots afterwards.
 */
#include "netlayout/ItemBoxTable.h"

#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>

namespace {

bool ByItem(const CItemBoxTable::SBox& a, const CItemBoxTable::SBox& b) { return a.item < b.item; }

// Sorts the caller's list in place; the ascending result is what the merge and the binary searches
// rely on.
std::vector<CItemBoxTable::SBox> Distinct(std::vector<ChartItemHandle>& items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    std::vector<CItemBoxTable::SBox> boxes;
    boxes.reserve(items.size());
    for (const ChartItemHandle item : items)
        if (item)
            boxes.push_back({item, false, {}});
    return boxes;
}

} // namespace

void CItemBoxTable::Ask(std::vector<SBox>& boxes, const CZEZadoCtrl& chart)
{
    std::vector<ChartItemRectRecord> asked(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        asked[i].item = boxes[i].item;
        asked[i].part = -6;
    }
    // Answers are read back by position, so asked and boxes must stay parallel.
    chart.GetItemRects(asked);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].known = asked[i].found != 0;
        boxes[i].rect = asked[i].rect;
    }
}

void CItemBoxTable::Index()
{
    m_slot.clear();
    // With 10 boxes the limit is 8 * 10 + 4096 = 4176: a greatest item of 4176 still gets slots,
    // 4177 leaves them empty and lookups search.
    if (m_boxes.empty() || m_boxes.back().item > 8 * m_boxes.size() + 4096)
        return;
    m_slot.assign(static_cast<std::size_t>(m_boxes.back().item) + 1, -1);
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_slot[m_boxes[i].item] = static_cast<int>(i);
}

void CItemBoxTable::Assign(std::vector<ChartItemHandle> items, const CZEZadoCtrl& chart)
{
    m_boxes = Distinct(items);
    Ask(m_boxes, chart);
    Index();
}

void CItemBoxTable::Refresh(std::vector<ChartItemHandle> items, const CZEZadoCtrl& chart)
{
    std::vector<SBox> fresh = Distinct(items);
    Ask(fresh, chart);
    std::vector<SBox> joined;
    for (const SBox& box : fresh) {
        const auto found = std::lower_bound(m_boxes.begin(), m_boxes.end(), box, ByItem);
        // An item the chart no longer knows is overwritten too: it keeps its place with known
        // false, and Find then returns null.
        if (found != m_boxes.end() && found->item == box.item)
            *found = box;
        else
            joined.push_back(box);
    }
    // Overwriting moved no box, so the slots still hold.
    if (joined.empty())
        return;
    const std::size_t kept = m_boxes.size();
    m_boxes.insert(m_boxes.end(), joined.begin(), joined.end());
    std::inplace_merge(m_boxes.begin(), m_boxes.begin() + static_cast<std::ptrdiff_t>(kept), m_boxes.end(), ByItem);
    Index();
}

void CItemBoxTable::Shift(const std::vector<SShift>& shifts, std::vector<ChartItemHandle>& unknown)
{
    for (const SShift& shift : shifts) {
        SBox* box = nullptr;
        if (!m_slot.empty()) {
            if (shift.item < m_slot.size() && m_slot[shift.item] >= 0)
                box = &m_boxes[static_cast<std::size_t>(m_slot[shift.item])];
        } else {
            const auto found = std::lower_bound(m_boxes.begin(), m_boxes.end(), SBox{shift.item, false, {}}, ByItem);
            if (found != m_boxes.end() && found->item == shift.item)
                box = &*found;
        }
        // A box held but not known has no rectangle to move, so it is reported like a missing one.
        if (!box || !box->known) {
            unknown.push_back(shift.item);
            continue;
        }
        box->rect.left += shift.dx;
        box->rect.right += shift.dx;
        box->rect.top += shift.dy;
        box->rect.bottom += shift.dy;
    }
}

void CItemBoxTable::Retain(std::vector<ChartItemHandle> items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    // Both lists ascend: one walk along them.
    std::size_t next = 0;
    m_boxes.erase(std::remove_if(m_boxes.begin(), m_boxes.end(),
                                 [&](const SBox& box) {
                                     // next is captured by reference and only advances, so the
                                     // boxes must be visited in ascending order.
                                     while (next < items.size() && items[next] < box.item)
                                         ++next;
                                     return next == items.size() || items[next] != box.item;
                                 }),
                  m_boxes.end());
    Index();
}

// The pointer leads into m_boxes: Assign, Retain or a Refresh that adds items can invalidate it.
const ChartRect* CItemBoxTable::Find(ChartItemHandle item) const
{
    if (!item)
        return nullptr;
    if (!m_slot.empty()) {
        if (item >= m_slot.size() || m_slot[item] < 0)
            return nullptr;
        const SBox& box = m_boxes[static_cast<std::size_t>(m_slot[item])];
        return box.known ? &box.rect : nullptr;
    }
    const auto found = std::lower_bound(m_boxes.begin(), m_boxes.end(), SBox{item, false, {}}, ByItem);
    return found != m_boxes.end() && found->item == item && found->known ? &found->rect : nullptr;
}
