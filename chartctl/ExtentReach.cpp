/*
 * Works out the rectangle that a box, bar or link covers in a chart. OfBox keeps the last border's
 * growth between calls, so one object must be used with the same units per inch throughout.
 */
#include "chartctl/ExtentReach.h"

#include "chartctl/Background.h"
#include "chartctl/Link.h"
#include "chartctl/TreeItem.h"

namespace vandrel {

RectI CExtentReach::OfBox(const CTreeItem& item, CStyleSet& styles)
{
    if (!m_lastBorder || !item.m_border.SameExtentAs(*m_lastBorder)) {
        m_lastBorder = &item.m_border;
        m_growKnown = m_lastBorder->ExtentGrowth(styles.m_unitsPerInch, m_grow);
    }
    constexpr int kSafe = 1 << 29;
    const RectI& box = item.m_boxRect;
    RectI extent;
    // The quick way needs a known growth, a box that is not empty and coordinates within 2^29,
    // which leaves room to add the margins without overflow. Other boxes are worked out one by
    // one.
    if (m_growKnown && !box.IsEmpty() && box.left > -kSafe && box.top > -kSafe && box.right < kSafe && box.bottom < kSafe) {
        const RectI outline{box.left - m_grow.left, box.top - m_grow.top, box.right + m_grow.right, box.bottom + m_grow.bottom};
        extent = tvplatform::UnionRects(tvplatform::UnionRects(outline, item.m_innerRect), item.m_boundsRect);
    } else {
        extent = item.BoundsWithOutline(styles);
    }
    return tvplatform::UnionRects(extent, item.m_branchRect);
}

RectI CExtentReach::OfBar(const CSimpleBar& bar)
{
    return bar.m_rect.Inflated(70, 0);
}

RectI CExtentReach::OfLink(const CLink& link)
{
    return (!link.m_first || !link.m_second) && link.m_boxText ? link.m_boxRect : RectI{};
}

} // namespace vandrel
