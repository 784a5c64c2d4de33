#pragma once

#include "chartctl/Connector.h"
#include "chartctl/Item.h"
#include "chartctl/PaintIndexMark.h"

#include <cstdint>
#include <vector>

namespace vandrel {

class CLink;
class CSimpleBar;

// A box in the chart's tree: the item, its links to parent, siblings and children (it owns its
// children), its flags and its layout values and results.
class CTreeItem : public CItem
{
public:
    enum : std::uint16_t {
        kExpanded = 1,
        kMarked = 2,
        kReserved = 4,
        kHidden = 8,
        kNotPlaced = 0x10,
    };

    CTreeItem() = default;
    // Unlinks the item and deletes its whole branch.
    ~CTreeItem() override;
    CTreeItem(const CTreeItem&) = delete;
    CTreeItem& operator=(const CTreeItem&) = delete;

    static void InsertFirst(CTreeItem* parent, CTreeItem* item);
    static void InsertLast(CTreeItem* parent, CTreeItem* item);
    static void InsertAfter(CTreeItem* parent, CTreeItem* item, CTreeItem* sibling);
    void Unlink();
    bool IsBelow(const CTreeItem* ancestor) const;
    int Depth() const;

    bool IsExpanded() const { return m_flags & kExpanded; }
    bool IsHidden() const { return m_flags & kHidden; }
    bool IsMarked() const { return m_flags & kMarked; }
    void SetFlag(std::uint16_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    void SetHidden(bool on) { SetFlag(kHidden, on); }
    void SetMarked(bool on) { SetFlag(kMarked, on); }
    void SetExpanded(bool on) { SetFlag(kExpanded, on); }
    void SetMarkBranch(bool on);
    void ExpandAll(bool force);
    bool Expand(bool oneLevel);
    bool Collapse();
    void SetSiblingsHidden(bool on);
    void SetSiblingsHiddenUpwards(bool on);
    void CollectDeepest(bool expandedState, std::vector<CTreeItem*>& out);

    // Traversal; null at the end.
    CTreeItem* NextDisplayed() const;
    CTreeItem* PreviousDisplayed(const CTreeItem* root, bool passRoot) const;
    CTreeItem* NextPreOrder() const;
    CTreeItem* NextAfterBranch() const;
    CTreeItem* LastDisplayed();
    CTreeItem* FirstVisibleChild() const;
    CTreeItem* FirstNonHiddenChild() const;
    CTreeItem* FirstHiddenChild() const;
    CTreeItem* NextNonHiddenSibling() const;
    CTreeItem* PreviousNonHiddenSibling() const;
    // The item itself and its displayed descendants, in display order.
    void CollectDisplayedBranch(std::vector<CTreeItem*>& out);

    void UpdateRectangles(CStyleSet& styles) override;
    // The measure's question leaves the connector's attach points too as they were (the
    // rectangle update it runs puts them on the freshly measured box).
    bool MeasuresAsBefore(DeviceContext* dc, CStyleSet& styles, unsigned generation) override;
    void Offset(int dx, int dy) override;
    // Moves the item alone (with its branch, band and points), or its whole branch.
    void MoveItem(int dx, int dy);
    void MoveBranch(int dx, int dy);
    // The descendants left behind by RestoreLaidPlace follow the item now.
    void CatchUpBranch();

    CTreeItem* HitBranch(PointI point);
    void DrawConnectorGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const;
    void DrawConnectorGdiPlus(tvplatform::Graphics& g, int dx, int dy, CStyleSet& styles) const;
    // Box united with the bands of the visible children; empty when collapsed or childless.
    RectI ConnectorArea() const;

    std::uint16_t m_flags = 0;
    CTreeItem* m_prev = nullptr;
    CTreeItem* m_next = nullptr;
    CTreeItem* m_parent = nullptr;
    CTreeItem* m_firstChild = nullptr;
    CTreeItem* m_lastChild = nullptr;
    int m_poscategory = 0;
    RectI m_branchRect;
    RectI m_bandRect;
    PointI m_inPoint;
    PointI m_outPoint;
    int m_conin = 2;
    int m_conout = 2;
    CConnector m_connector;
    int m_conalign = 0;
    int m_stagger = 0;
    ChartListMode m_listmode = ChartListMode::None;
    int m_palign = 1;
    int m_calign = 0;
    int m_stem = 180;
    int m_drop = 360;
    int m_before = 180;
    int m_adjust = 0;
    int m_computedStagger = 0;
    // Set by the item's own layout and cleared (with its ancestors') by anything that may change
    // its branch: while set, the branch stands as that layout left it, moved as a whole since.
    bool m_laidOut = false;
    // How far the descendants still have to move to stand where the item's box says (see
    // RestoreLaidPlace); zero outside a layout.
    PointI m_branchBehind;
    // Where the item's own layout left its box (top-left) and its band: its parent's row then
    // moves the branch and widens the band towards the parent, and a layout of that row again
    // starts from these.
    PointI m_laidAt;
    RectI m_laidBand;
    // Of the item's displayed children at its own layout (kept while m_laidOut is set): 1 some
    // stand in a list run, 2 some do not.
    std::uint8_t m_childListModes = 0;
    SPaintIndexMark m_paintMark;
    // The window's links that end at or belong to the item, and its bars: what goes with it, and
    // what a change of its box reaches, without a walk over every link or bar.
    std::vector<CLink*> m_itemLinks;
    std::vector<CSimpleBar*> m_itemBars;

    // The item's own layout is done: keeps its place and band and sets the flag.
    void KeepLaidPlace();
    // The item moved back to where its own layout left it, with that layout's band; its
    // descendants follow at the next move of its branch (CatchUpBranch at the latest), which
    // a layout of its parent's row makes first thing.
    void RestoreLaidPlace();
    // The item and its ancestors no longer stand as their layouts left them.
    void ForgetLaidOut();

    std::uint32_t m_handle = 0;  // the window's handle of this item

private:
    std::vector<const CTreeItem*> ConnectorChildren() const;
};

PointI GetAttachPoint(const CTreeItem& item, int value, ChartOrientation orientation);

} // namespace vandrel
