#pragma once

#include "styles/BorderStyle.h"
#include "styles/ItemStyle.h"
#include "values/ProjectLocale.h"
#include "viewstyles/BoxFormatWatch.h"

#include <array>
#include <vector>

class CNetworkViewStyle;

// The boxes of a network chart or board that may carry formats of their own (an item layout or
// border other than the style gives the box, which the override text records): those that
// wrote an entry the last time the text was written, and those made or refreshed since. Every
// other box stands as the style's box settings give it, so the text written from the watched
// boxes alone is the text a walk over every box writes. The watch knows its boxes only from a
// text written over every box on, and only while the style's box settings (item styles,
// borders, policies) are those it started with; otherwise the text is written from every box
// and the watch starts again from what it wrote.
class CNetworkFormatWatch : public CBoxFormatWatch
{
public:
    // The watch knows its boxes and the style's box settings are still those it started with.
    bool Knows(const CNetworkViewStyle& style) const;
    // The text was written: only the boxes that wrote an entry can differ from the style now.
    void Written(const CNetworkViewStyle& style, const std::vector<ChartItemHandle>& entries);

private:
    // The style's settings a box's expected formats are made of.
    struct SBoxSettings {
        CItemStyle itemStyles[2];
        std::array<CBorderStyle, kStyleCategoryCount> borders;
        int borderPolicy = 0, fillPolicy = 0, shadowPolicy = 0;
    };
    static void Take(const CNetworkViewStyle& style, SBoxSettings& settings);
    static bool Same(const CNetworkViewStyle& style, const SBoxSettings& settings);

    SBoxSettings m_settings;
};
