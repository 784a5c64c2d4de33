#pragma once

#include "graphics/RectLookup.h"

#include <cstddef>
#include <vector>

namespace vandrel {

class CTreeChartWnd;
class CTreeItem;

// What a tree chart's paint walks (the displayed boxes, the connectors, the bars and the links by
// where they lie in chart units, and the callouts), so that a repaint costs in proportion to what
// it shows. It is brought up to date when the window reports that its layout may have changed,
// or when the box, bar or link count or the extent differ from when it was built; scrolling and
// zooming change only how chart units map to the window and keep it. Bringing it up to date
// keeps what it filed before (each box, bar and link carries where it was filed): boxes and bars
// take their present rectangles, a link keeps its rectangle, moved down, when its route moved as
// one piece with both its end boxes, and only the rest is measured and sorted in. A change of
// the units per inch or of the layout mode builds it afresh.
class CTreeChartPaintIndex
{
public:
    // Brings the index up to date with the window.
    void Refresh(CTreeChartWnd& wnd, unsigned generation);

    // The candidates of each layer for an area in chart units, in the order the paint walks them
    // (display order for items, list order for bars and links). Each is a superset of what meets
    // the area grown by reach; the paint applies its own tests to them.
    void BoxesNear(const tvplatform::RectI& area, int reach, std::vector<CTreeItem*>& items) const;
    void ConnectorsNear(const tvplatform::RectI& area, std::vector<CTreeItem*>& items) const;
    void BarsNear(const tvplatform::RectI& area, int reach, std::vector<int>& bars) const;
    void LinksNear(const tvplatform::RectI& area, std::vector<int>& links) const;
    // The root's children that are callouts (whatever their list mode or hidden state), in order.
    const std::vector<CTreeItem*>& Callouts() const { return m_callouts; }
    bool AnyBarBeneath() const { return m_anyBeneath; }
    bool AnyBarAbove() const { return m_anyAbove; }
    // How often the index was built, so that a change that ought to keep it can be seen to.
    unsigned BuildCount() const { return m_builds; }
    // How many links the last build measured rather than kept.
    std::size_t LinksMeasured() const { return m_linksMeasured; }

private:
    struct SStamp
    {
        unsigned generation = 0;
        int boxes = -1;
        size_t bars = 0;
        size_t links = 0;
        tvplatform::RectI extent;
        int unitsPerInch = 0;
        int layoutMode = 0;
        bool operator==(const SStamp&) const = default;
    };
    static SStamp StampOf(const CTreeChartWnd& wnd, unsigned generation);
    void ItemsAt(const std::vector<int>& positions, std::vector<CTreeItem*>& items) const;
    // Each layer brought up to date; `previous` is the build whose marks may be kept (0: none).
    void RefreshBoxes(CTreeChartWnd& wnd, unsigned previous);
    void RefreshBars(CTreeChartWnd& wnd, unsigned previous);
    void RefreshLinks(CTreeChartWnd& wnd, unsigned previous, int unitsPerInch);
    // How far an end box of a link moved down since the last build, or kMovedOtherwise.
    int MoveOfEnd(const CTreeItem* item) const;

    bool m_valid = false;
    unsigned m_build = 0; // this index's last build, numbered across all indexes
    bool m_files = false;  // the window's own index: it files the chart's objects
    std::size_t m_linksMeasured = 0;
    // Of the last build, by position: the boxes' inner rectangles (what links are measured
    // from) and whether each box, bar and link has an entry.
    std::vector<tvplatform::RectI> m_inner;
    std::vector<char> m_boxFiled, m_linkFiled;
    std::size_t m_barCount = 0;
    // Of the displayed boxes, by position: how far each moved down since the build before.
    std::vector<int> m_boxMoves;
    // Working lists of a build, kept for the next one.
    std::vector<CTreeItem*> m_nextDisplayed;
    std::vector<tvplatform::RectI> m_nextInner;
    std::vector<char> m_nextFiled;
    std::vector<int> m_renumber, m_added, m_shifts;
    unsigned m_builds = 0;
    SStamp m_stamp;
    std::vector<CTreeItem*> m_displayed;
    std::vector<CTreeItem*> m_callouts;
    tvplatform::RectLookup m_boxes;      // bounds of the displayed boxes, by display position
    tvplatform::RectLookup m_connectors; // connector areas of the displayed boxes, by display position
    tvplatform::RectLookup m_bars;       // bar rectangles, by list position
    tvplatform::RectLookup m_links;      // paint bounds of the links between boxes, by list position
    bool m_anyBeneath = false;
    bool m_anyAbove = false;
    mutable std::vector<int> m_found;
};

} // namespace vandrel
