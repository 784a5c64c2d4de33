/*
 * Keeps the chart's tree as linked sibling lists, walks it in display order, and moves laid-out
 * items and their branches. Traversal depends on two flags: a hidden item drops out with its
 * branch, while a collapsed one stays and drops its descendants. Coordinates are absolute, so
 * moving a branch has to visit its descendants; that visit may be postponed in m_branchBehind and
 * is made up by the next MoveBranch or CatchUpBranch. Changing links or flags here leaves
 * m_laidOut as it is; ForgetLaidOut is the separate step that clears it up to the root.
 */
#include "chartctl/TreeItem.h"

namespace vandrel {

CTreeItem::~CTreeItem()
{
    while (m_firstChild)
        delete m_firstChild;  // each child unlinks itself
    Unlink();
}

// The item keeps its own children, so its branch goes with it. At either end of the list the
// parent's first or last pointer is corrected instead of a neighbour's; a second call finds the
// links null and does nothing.
void CTreeItem::Unlink()
{
    if (m_prev)
        m_prev->m_next = m_next;
    else if (m_parent)
        m_parent->m_firstChild = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    else if (m_parent)
        m_parent->m_lastChild = m_prev;
    m_prev = m_next = m_parent = nullptr;
}

// Overwrites the item's links without reading them, so the item must be unlinked first; otherwise
// its former list would still point at it.
void CTreeItem::InsertFirst(CTreeItem* parent, CTreeItem* item)
{
    item->m_parent = parent;
    item->m_prev = nullptr;
    item->m_next = parent->m_firstChild;
    if (parent->m_firstChild)
        parent->m_firstChild->m_prev = item;
    else
        parent->m_lastChild = item;
    parent->m_firstChild = item;
}

void CTreeItem::InsertLast(CTreeItem* parent, CTreeItem* item)
{
    item->m_parent = parent;
    item->m_next = nullptr;
    item->m_prev = parent->m_lastChild;
    if (parent->m_lastChild)
        parent->m_lastChild->m_next = item;
    else
        parent->m_firstChild = item;
    parent->m_lastChild = item;
}

void CTreeItem::InsertAfter(CTreeItem* parent, CTreeItem* item, CTreeItem* sibling)
{
    // Handling the last child here guarantees that sibling->m_next is not null below. The sibling
    // must be a child of this parent.
    if (!sibling || sibling == parent->m_lastChild) {
        InsertLast(parent, item);
        return;
    }
    item->m_parent = parent;
    item->m_prev = sibling;
    item->m_next = sibling->m_next;
    sibling->m_next->m_prev = item;
    sibling->m_next = item;
}

// The walk starts at the parent, so an item is not below itself, and a null ancestor gives false.
bool CTreeItem::IsBelow(const CTreeItem* ancestor) const
{
    for (const CTreeItem* p = m_parent; p; p = p->m_parent)
        if (p == ancestor)
            return true;
    return false;
}

int CTreeItem::Depth() const
{
    int depth = 0;
    for (const CTreeItem* p = m_parent; p; p = p->m_parent)
        ++depth;
    return depth;
}

void CTreeItem::SetMarkBranch(bool on)
{
    SetMarked(on);
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        c->SetMarkBranch(on);
}

// With force, childless items get the expanded flag too. Descendants are unhidden on the way, but
// the item this is called on keeps its own hidden flag.
void CTreeItem::ExpandAll(bool force)
{
    if (force || m_firstChild)
        SetExpanded(true);
    for (CTreeItem* c = m_firstChild; c; c = c->m_next) {
        c->SetHidden(false);
        c->ExpandAll(force);
    }
}

bool CTreeItem::Expand(bool oneLevel)
{
    SetExpanded(true);
    for (CTreeItem* c = m_firstChild; c; c = c->m_next) {
        c->SetHidden(false);
        // Only the direct children collapse; deeper items keep their expanded flags, which count
        // again once the child above them is opened.
        if (oneLevel)
            c->Collapse();
    }
    return m_firstChild != nullptr;
}

bool CTreeItem::Collapse()
{
    if (!m_firstChild)
        return false;
    SetExpanded(false);
    // Nothing below a collapsed item is displayed, so its branch and band shrink to its own bounds
    // at once.
    m_branchRect = m_boundsRect;
    m_bandRect = m_boundsRect;
    return true;
}

void CTreeItem::SetSiblingsHidden(bool on)
{
    for (CTreeItem* s = m_prev; s; s = s->m_prev)
        s->SetHidden(on);
    for (CTreeItem* s = m_next; s; s = s->m_next)
        s->SetHidden(on);
}

// Neither the item nor its ancestors are changed, so hiding takes away what stands beside the path
// from the root to this item.
void CTreeItem::SetSiblingsHiddenUpwards(bool on)
{
    for (CTreeItem* item = this; item; item = item->m_parent)
        item->SetSiblingsHidden(on);
}

// Looks at displayed items that have children and the wanted expanded state, and keeps those at
// the greatest depth. A deeper match throws out the shallower ones: matches at depths 1, 2, 2 and
// 1 leave the two at depth 2.
void CTreeItem::CollectDeepest(bool expandedState, std::vector<CTreeItem*>& out)
{
    out.clear();
    std::vector<CTreeItem*> branch;
    CollectDisplayedBranch(branch);
    int deepest = -1;
    for (CTreeItem* item : branch) {
        if (!item->m_firstChild || item->IsExpanded() != expandedState)
            continue;
        int depth = item->Depth();
        if (depth > deepest) {
            deepest = depth;
            out.clear();
        }
        if (depth == deepest)
            out.push_back(item);
    }
}

CTreeItem* CTreeItem::NextNonHiddenSibling() const
{
    for (CTreeItem* s = m_next; s; s = s->m_next)
        if (!s->IsHidden())
            return s;
    return nullptr;
}

CTreeItem* CTreeItem::PreviousNonHiddenSibling() const
{
    for (CTreeItem* s = m_prev; s; s = s->m_prev)
        if (!s->IsHidden())
            return s;
    return nullptr;
}

// A hidden item reports no children, which is how its whole branch drops out of the displayed
// walks even when the children's own hidden flags are clear.
CTreeItem* CTreeItem::FirstNonHiddenChild() const
{
    if (IsHidden())
        return nullptr;
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        if (!c->IsHidden())
            return c;
    return nullptr;
}

CTreeItem* CTreeItem::FirstHiddenChild() const
{
    if (IsHidden())
        return nullptr;
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        if (c->IsHidden())
            return c;
    return nullptr;
}

CTreeItem* CTreeItem::FirstVisibleChild() const
{
    return IsExpanded() ? FirstNonHiddenChild() : nullptr;
}

// Climbs until the item or an ancestor has a later sibling that is not hidden. Nothing stops it at
// the branch where a walk started, so NextDisplayed and LastDisplayed run on to the end of the
// whole tree.
CTreeItem* CTreeItem::NextAfterBranch() const
{
    for (const CTreeItem* item = this; item; item = item->m_parent)
        if (CTreeItem* s = item->NextNonHiddenSibling())
            return s;
    return nullptr;
}

CTreeItem* CTreeItem::NextDisplayed() const
{
    if (CTreeItem* c = FirstVisibleChild())
        return c;
    return NextAfterBranch();
}

// The item before is the last displayed descendant of the previous sibling, or the parent when
// there is no such sibling. The root ends the walk unless passRoot is set.
CTreeItem* CTreeItem::PreviousDisplayed(const CTreeItem* root, bool passRoot) const
{
    if (this == root && !passRoot)
        return nullptr;
    if (CTreeItem* s = PreviousNonHiddenSibling()) {
        while (CTreeItem* last = s->IsExpanded() ? s->m_lastChild : nullptr) {
            while (last && last->IsHidden())
                last = last->m_prev;
            // With all its children hidden, the expanded sibling is itself the last one displayed.
            if (!last)
                break;
            s = last;
        }
        return s;
    }
    CTreeItem* p = m_parent;
    while (p && p->IsHidden() && p != root)
        p = p->m_parent;
    return p;
}

// Ignores the hidden and expanded flags, so it also reaches items that are not displayed.
CTreeItem* CTreeItem::NextPreOrder() const
{
    if (m_firstChild)
        return m_firstChild;
    for (const CTreeItem* item = this; item; item = item->m_parent)
        if (item->m_next)
            return item->m_next;
    return nullptr;
}

CTreeItem* CTreeItem::LastDisplayed()
{
    CTreeItem* item = this;
    while (CTreeItem* next = item->NextDisplayed())
        item = next;
    return item;
}

void CTreeItem::CollectDisplayedBranch(std::vector<CTreeItem*>& out)
{
    out.push_back(this);
    for (CTreeItem* c = FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
        c->CollectDisplayedBranch(out);
}

// Starts from the box's centre and shifts one coordinate: y in the two sideways orientations, x in
// the others. Along a side from 0 to 200 the values 0, 1, 3 and 4 give 0, 20, 180 and 199; value 2
// and anything out of range keep the centre, 100.
PointI GetAttachPoint(const CTreeItem& item, int value, ChartOrientation orientation)
{
    const RectI& b = item.m_boxRect;
    PointI p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    if (value == 2 || value > 4 || value < 0 || static_cast<int>(orientation) > 3)
        return p;
    using tvplatform::MulDiv;
    if (orientation == ChartOrientation::LeftToRight || orientation == ChartOrientation::RightToLeft) {
        int h = b.bottom - b.top;
        p.y = value == 0 ? b.top : value == 1 ? b.top + MulDiv(h, 10, 100) : value == 3 ? b.bottom - MulDiv(h, 10, 100) : b.bottom - 1;
    } else {
        int w = b.right - b.left;
        p.x = value == 0 ? b.left : value == 1 ? b.left + MulDiv(w, 10, 100) : value == 3 ? b.right - MulDiv(w, 10, 100) : b.right - 1;
    }
    return p;
}

void CTreeItem::UpdateRectangles(CStyleSet& styles)
{
    // The base call comes first because the attach points are taken from the box it updates.
    CItem::UpdateRectangles(styles);
    m_inPoint = GetAttachPoint(*this, m_conin, styles.m_orientation);
    m_outPoint = m_conout == m_conin ? m_inPoint : GetAttachPoint(*this, m_conout, styles.m_orientation);
}

bool CTreeItem::MeasuresAsBefore(DeviceContext* dc, CStyleSet& styles, unsigned generation)
{
    const PointI in = m_inPoint, out = m_outPoint;
    const bool same = CItem::MeasuresAsBefore(dc, styles, generation);
    m_inPoint = in;
    m_outPoint = out;
    return same;
}

// Leaves the branch and band rectangles where they are; MoveItem moves those too. PlaceParent
// calls this alone and sets both rectangles afresh afterwards.
void CTreeItem::Offset(int dx, int dy)
{
    CItem::Offset(dx, dy);
    m_inPoint.x += dx;
    m_inPoint.y += dy;
    m_outPoint.x += dx;
    m_outPoint.y += dy;
}

void CTreeItem::MoveItem(int dx, int dy)
{
    Offset(dx, dy);
    m_branchRect.Offset(dx, dy);
    m_bandRect.Offset(dx, dy);
}

void CTreeItem::KeepLaidPlace()
{
    m_childListModes = 0;
    // One child in a list run and one outside it give 1 | 2 = 3. ListStemAllowance reads these
    // bits instead of walking the children.
    if (IsExpanded() && !IsHidden())
        for (const CTreeItem* child = FirstVisibleChild(); child; child = child->NextNonHiddenSibling())
            m_childListModes |= child->m_listmode != ChartListMode::None ? 1 : 2;
    m_laidAt = PointI{m_boxRect.left, m_boxRect.top};
    m_laidBand = m_bandRect;
    m_laidOut = true;
}

void CTreeItem::RestoreLaidPlace()
{
    // The branch would move only to be moved again by the parent's row: the item goes alone,
    // and its descendants take both moves at once.
    const int dx = m_laidAt.x - m_boxRect.left, dy = m_laidAt.y - m_boxRect.top;
    MoveItem(dx, dy);
    m_branchBehind.x += dx;
    m_branchBehind.y += dy;
    // The parent's row may have stretched the band since, so the saved one replaces it.
    m_bandRect = m_laidBand;
}

void CTreeItem::CatchUpBranch()
{
    const PointI behind = m_branchBehind;
    if (behind.x == 0 && behind.y == 0)
        return;
    m_branchBehind = PointI{};
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        c->MoveBranch(behind.x, behind.y);
}

// An ancestor's layout covers this item too, so the flag is cleared up to the root. CollectChanged
// stops at an item that still has it and would miss a change below.
void CTreeItem::ForgetLaidOut()
{
    for (CTreeItem* item = this; item; item = item->m_parent)
        item->m_laidOut = false;
}

// Moves the item by the given distance and its descendants by that plus what they are behind. If
// RestoreLaidPlace took the item back by 300, m_branchBehind.x is -300; a move of 500 then shifts
// the item by 500 and its children by 200. When the sum is zero the children already stand right
// and are not visited.
void CTreeItem::MoveBranch(int dx, int dy)
{
    const int cx = dx + m_branchBehind.x, cy = dy + m_branchBehind.y;
    m_branchBehind = PointI{};
    if (dx != 0 || dy != 0)
        MoveItem(dx, dy);
    if (cx == 0 && cy == 0)
        return;
    for (CTreeItem* c = m_firstChild; c; c = c->m_next)
        c->MoveBranch(cx, cy);
}

// The branch rectangle must cover whatever is displayed below the item, since a miss there skips
// all descendants. Children are asked before the item, and the first hit wins.
CTreeItem* CTreeItem::HitBranch(PointI point)
{
    if (!m_branchRect.Contains(point))
        return nullptr;
    for (CTreeItem* c = FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
        if (CTreeItem* hit = c->HitBranch(point))
            return hit;
    return m_boundsRect.Contains(point) ? this : nullptr;
}

// Children with another m_poscategory are left out, so the list can be empty although a visible
// child exists.
std::vector<const CTreeItem*> CTreeItem::ConnectorChildren() const
{
    std::vector<const CTreeItem*> children;
    for (const CTreeItem* c = FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
        if (c->m_poscategory == 0)
            children.push_back(c);
    return children;
}

RectI CTreeItem::ConnectorArea() const
{
    if (!FirstVisibleChild())
        return {};
    RectI area = m_boxRect;
    for (const CTreeItem* c = FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
        area = tvplatform::UnionRects(area, c->m_bandRect);
    return area;
}

namespace {
// The bar lies on the edge of the item's band that faces its children, the edge PlaceParent
// stretches towards them.
int BarCoordinate(const RectI& band, ChartOrientation orientation)
{
    switch (orientation) {
    case ChartOrientation::BottomUp: return band.top;
    case ChartOrientation::LeftToRight: return band.right;
    case ChartOrientation::RightToLeft: return band.left;
    default: return band.bottom;
    }
}
} // namespace

void CTreeItem::DrawConnectorGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const
{
    // With m_palign 4 the layout puts the box around the children, so there is nothing to connect.
    if (m_palign == 4 || m_connector.m_path == 0 || !FirstVisibleChild())
        return;
    m_connector.DrawConnectorGdi(dc, dx, dy, styles, styles.m_orientation, m_connector.m_path,
                                 BarCoordinate(m_bandRect, styles.m_orientation), *this, ConnectorChildren());
}

void CTreeItem::DrawConnectorGdiPlus(tvplatform::Graphics& g, int dx, int dy, CStyleSet& styles) const
{
    if (m_palign == 4 || m_connector.m_path == 0 || !FirstVisibleChild())
        return;
    m_connector.DrawConnectorGdiPlus(g, dx, dy, styles, styles.m_orientation, m_connector.m_path,
                                     BarCoordinate(m_bandRect, styles.m_orientation), *this, ConnectorChildren());
}

} // namespace vandrel
