#include "chartctl/TreeChartWnd.h"

#include "chartctl/TreeLayout.h"

#include <unordered_set>

namespace vandrel {

namespace {
bool IsReservedHandle(std::uint32_t h)
{
    return h == 0 || (h >= 0xFFFF0000u && h <= 0xFFFF0003u);
}
} // namespace

CTreeChartWnd::CTreeChartWnd()
{
    IssueHandle(&m_gridItem);
}

CTreeChartWnd::~CTreeChartWnd()
{
    m_links.clear();
    m_pictures.clear();
    delete m_root;
    m_root = nullptr;
}

CTreeItem* CTreeChartWnd::ItemFromHandle(std::uint32_t handle) const
{
    auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : it->second;
}

std::uint32_t CTreeChartWnd::IssueHandle(CTreeItem* item)
{
    while (IsReservedHandle(m_nextHandle) || m_handles.count(m_nextHandle))
        ++m_nextHandle;
    std::uint32_t handle = m_nextHandle++;
    m_handles[handle] = item;
    item->m_handle = handle;
    return handle;
}

bool CTreeChartWnd::InBranch(const CTreeItem* item, const CTreeItem* branch) const
{
    return item && branch && (item == branch || item->IsBelow(branch));
}

void CTreeChartWnd::ForgetHandles(CTreeItem* branch)
{
    for (CTreeItem* item = branch; item; ) {
        m_handles.erase(item->m_handle);
        // Plain pre-order walk that stays inside the branch.
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        while (item && item != branch && !item->m_next)
            item = item->m_parent;
        item = (item && item != branch) ? item->m_next : nullptr;
    }
}

void CTreeChartWnd::ClearReferencesIn(CTreeItem* branch)
{
    if (InBranch(m_focus, branch))
        FocusBranch(nullptr);
    if (InBranch(m_selected, branch))
        m_selected = nullptr;  // cleared without a selection notification
    if (InBranch(m_root, branch)) {
        m_root = nullptr;
        m_rootCompanion = nullptr;
    }
    if (InBranch(m_rootCompanion, branch))
        m_rootCompanion = nullptr;
    std::unordered_set<const CTreeItem*> members;
    for (CTreeItem* item = branch; item; ) {
        members.insert(item);
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        while (item && item != branch && !item->m_next)
            item = item->m_parent;
        item = (item && item != branch) ? item->m_next : nullptr;
    }
    std::erase_if(m_links, [&](const std::unique_ptr<CLink>& link) {
        return members.count(link->m_first) || members.count(link->m_second);
    });
}

CTreeItem* CTreeChartWnd::InsertItem(CTreeItem* parent, std::uint32_t insertAfter)
{
    auto* item = new CTreeItem();  // owned by its parent, or by the window as the root
    if (!parent) {
        if (m_root)
            DeleteBranch(m_root);
        m_root = item;
        IssueHandle(item);
        m_selected = item;
        m_focus = nullptr;
        return item;
    }
    if (insertAfter == 0xFFFF0001u) {
        CTreeItem::InsertFirst(parent, item);
    } else if (insertAfter == 0xFFFF0002u || insertAfter == 0xFFFF0003u || insertAfter == 0) {
        CTreeItem::InsertLast(parent, item);
    } else {
        CTreeItem* sibling = ItemFromHandle(insertAfter);
        if (!sibling || sibling->m_parent != parent) {
            delete item;
            return nullptr;
        }
        CTreeItem::InsertAfter(parent, item, sibling);
    }
    parent->SetExpanded(true);
    IssueHandle(item);
    return item;
}

void CTreeChartWnd::DeleteBranch(CTreeItem* item)
{
    if (!item || item == &m_gridItem)
        return;
    bool wasRoot = item == m_root;
    ClearReferencesIn(item);
    ForgetHandles(item);
    if (wasRoot)
        m_root = nullptr;
    delete item;
}

void CTreeChartWnd::DeleteAll()
{
    if (m_focus)
        FocusBranch(nullptr);
    m_selected = nullptr;
    m_focus = nullptr;
    m_links.clear();
    m_pictures.clear();
    if (m_root)
        DeleteBranch(m_root);
    m_root = nullptr;
    m_rootCompanion = nullptr;
    Relayout();
}

CTreeItem* CTreeChartWnd::FirstDisplayed() const
{
    if (!m_root)
        return nullptr;
    if (m_focus)
        return m_focus;
    if (m_showRoot)
        return m_root->IsHidden() ? nullptr : m_root;
    return m_root->NextDisplayed();
}

CTreeItem* CTreeChartWnd::NextDisplayed(const CTreeItem* item) const
{
    return item ? item->NextDisplayed() : nullptr;
}

void CTreeChartWnd::Select(CTreeItem* item, bool)
{
    m_selected = item;
}

void CTreeChartWnd::FocusBranch(CTreeItem* item)
{
    if (m_focus) {
        m_focus->SetSiblingsHiddenUpwards(false);
        m_focus = nullptr;
    }
    if (!item)
        return;
    m_focus = item;
    if (!(m_selected && m_selected->IsBelow(item)))
        Select(item, false);
    item->SetSiblingsHiddenUpwards(true);
}

void CTreeChartWnd::MeasureAll(DeviceContext* dc)
{
    std::unique_ptr<DeviceContext> own;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        m_styles.SetChartMapping(*own);
        dc = own.get();
    }
    std::vector<CItem*> items;
    std::vector<CTreeItem*> treeItems;
    if (m_layoutMode == 0) {
        for (CTreeItem* item = m_root; item; item = item->NextPreOrder())
            if (item->m_poscategory != 2) {
                items.push_back(item);
                treeItems.push_back(item);
            }
    } else {
        for (CTreeItem* item = FirstDisplayed(); item; item = item->NextDisplayed()) {
            items.push_back(item);
            treeItems.push_back(item);
        }
    }
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    CItem::MeasureItems(items, dc, m_styles);
    for (CTreeItem* item : treeItems) {
        item->m_branchRect = item->m_boundsRect;
        item->m_bandRect = item->m_boundsRect;
    }
    if (m_gridItem.m_poscategory >= 2)
        m_gridItem.Measure(dc, m_styles);
    m_styles.ReleaseFonts();
}

void CTreeChartWnd::PrepareFonts(DeviceContext* dc)
{
    std::unique_ptr<DeviceContext> own;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        m_styles.SetChartMapping(*own);
        dc = own.get();
    }
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    if (m_gridItem.m_poscategory >= 2)
        m_gridItem.Measure(dc, m_styles);
    m_styles.ReleaseFonts();
}

void CTreeChartWnd::MeasureOne(CTreeItem* item)
{
    if (!item)
        return;
    bool grouped = (item->m_htgrp >= 0 && !item->m_keepOutOfHeightGroup) ||
                   (item->m_wdgrp >= 0 && !item->m_keepOutOfWidthGroup);
    if (grouped) {
        MeasureAll(nullptr);
        return;
    }
    auto dc = DeviceContext::CreateMemory();
    m_styles.SetChartMapping(*dc);
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    item->Measure(dc.get(), m_styles);
    m_styles.ReleaseFonts();
    item->m_branchRect = item->m_boundsRect;
    item->m_bandRect = item->m_boundsRect;
}

void CTreeChartWnd::Relayout()
{
    if (m_layoutMode == 0) {
        CTreeLayout layout(m_styles);
        layout.LayoutTree(FirstDisplayed());
    }
    ComputeExtent(false);
    Invalidate();
}

void CTreeChartWnd::RelayoutKeeping(CTreeItem*)
{
    Relayout();
}

void CTreeChartWnd::ComputeExtent(bool keepOrigin)
{
    tvplatform::RectI extent;
    int count = 0;
    for (CTreeItem* item = FirstDisplayed(); item; item = item->NextDisplayed()) {
        if (item->m_poscategory > 0)
            continue;
        extent = tvplatform::UnionRects(extent, item->BoundsWithOutline(m_styles));
        extent = tvplatform::UnionRects(extent, item->m_branchRect);
        ++count;
    }
    if (keepOrigin && !m_extent.IsEmpty()) {
        extent.left = m_extent.left;
        extent.top = m_extent.top;
    }
    m_boxCount = count;
    SetExtent(extent);
}

void CTreeChartWnd::ExtendForCallouts()
{
    tvplatform::RectI extent = m_extent;
    int grow = m_styles.m_unitsPerInch / 10;
    for (CTreeItem* item = FirstDisplayed(); item; item = item->NextDisplayed())
        if (item->m_poscategory > 0)
            extent = tvplatform::UnionRects(extent, item->BoundsWithOutline(m_styles).Inflated(grow, grow));
    if (!(extent == m_extent))
        SetExtent(extent);
}

} // namespace vandrel
