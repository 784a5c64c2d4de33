#pragma once

#include "chartctl/Line.h"
#include "chartctl/PaintIndexMark.h"

#include <optional>
#include <string>
#include <vector>

namespace vandrel {

class CTreeItem;

// A free line between two chart items: straight between their centres or along the route the
// caller computed, with an optional label and an optional text in a capsule. A link that starts
// at a callout is one of its pointers. The chart window owns its links.
class CLink
{
public:
    void DrawGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const;
    void DrawGdiPlus(tvplatform::Graphics& g, int dx, int dy, CStyleSet& styles) const;
    void DrawTextsGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const;

    // The points the line runs through (end points included) and its end boxes, shifted by
    // (dx, dy); false when there is not enough to draw. routed tells which form applies.
    bool Geometry(int dx, int dy, ChartOrientation orientation, std::vector<PointI>& points, RectI& startBox, RectI& endBox,
                  bool& routed) const;
    // A rectangle (chart units, unitsPerInch of them to the inch) that holds everything the
    // link draws: its end boxes, route, arrow heads, crossings, label and text capsule, with
    // room to spare. A paint skips a link whose rectangle misses the area being repainted.
    RectI PaintBounds(int unitsPerInch) const;
    // What the link reaches besides its end boxes (its route, label and text capsule), in 64
    // bits and before the room to spare; `empty` when it reaches nothing. `lowestPoint`, when
    // asked for, takes the least y of the route (0 without one).
    struct SReach
    {
        long long left = 0, top = 0, right = 0, bottom = 0;
        bool empty = true;
        bool operator==(const SReach&) const = default;
    };
    SReach OwnReach(int unitsPerInch, int* lowestPoint = nullptr) const;
    // PaintBounds from a link's own reach and its end boxes' inner rectangles (null: no box).
    static RectI PaintBoundsOf(const SReach& own, const RectI* firstInner, const RectI* secondInner, int unitsPerInch);

    CTreeItem* m_first = nullptr;
    CTreeItem* m_second = nullptr;
    // Items the line belongs to without being drawn from them (see ChartLinkRecord).
    CTreeItem* m_firstOwner = nullptr;
    CTreeItem* m_secondOwner = nullptr;

    // True when the link ends at or belongs to an item the test names.
    template <typename Named>
    bool Touches(const Named& named) const
    {
        return named(m_first) || named(m_second) || named(m_firstOwner) || named(m_secondOwner);
    }
    int m_layer = 0;  // see ChartLinkRecord
    int m_routeKind = 0;
    int m_crossingStyle = 0;
    int m_crossingSize = 60;  // twips
    CLine m_line;
    std::vector<PointI> m_routePoints;  // chart units
    std::optional<std::string> m_label;
    int m_labelX = 0;
    int m_labelY = 0;
    unsigned m_labelAlign = 0;
    ColorValue m_labelColor = 0;
    std::optional<std::string> m_boxText;
    ColorValue m_boxTextColor = 0;
    ColorValue m_boxFillColor = 0xFFFFFF;
    ColorValue m_boxFrameColor = 0;
    RectI m_boxRect;
    SPaintIndexMark m_paintMark;
    // Set only while one removal of links runs: the link is among those that go.
    bool m_going = false;

private:
    void DrawLabelGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const;
    void DrawBoxTextGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, bool withBox) const;
};

} // namespace vandrel
