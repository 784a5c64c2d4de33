#pragma once

#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "values/ProjectLocale.h"
#include "viewstyles/BoxFormatWatch.h"

#include <array>
#include <vector>

class CWBSViewStyle;

// The boxes of a WBS chart that may carry formats of their own (a border, layout or connector
// other than the style gives the box, which the override text records): those a build or an
// update gave a format from the override text, those refreshed since, and those that wrote an
// entry the last time the text was written. Every other box stands as the style's box settings
// give it, so the text written from the watched boxes alone is the text a walk over every box
// writes. The watch knows its boxes only from a build on, and only while the style's box
// settings (item styles, connector, borders, policies, arrangement) are those it started
// with; otherwise the text is written from every box and the watch starts again from what it
// wrote.
class CWBSFormatWatch : public CBoxFormatWatch
{
public:
    // A chart built from the style: only the boxes in `formatted` took formats of their own.
    void Start(const CWBSViewStyle& style, const std::vector<ChartItemHandle>& formatted);
    // Whether every row has its box, so that the boxes in row order are the chart's walk (a
    // row left out puts the rows under it elsewhere in the tree); without, the watch knows
    // nothing.
    void SetEveryRowBoxed(bool boxed) { m_everyRowBoxed = boxed; }
    // The watch knows its boxes and the style's box settings are still those it started with.
    bool Knows(const CWBSViewStyle& style) const;
    // The text was written: only the boxes that wrote an entry can differ from the style now.
    void Written(const CWBSViewStyle& style, const std::vector<ChartItemHandle>& entries);

private:
    // The style's settings a box's expected formats are made of.
    struct SBoxSettings {
        CItemStyle itemStyles[2];
        CConnectorStyle connector;
        std::array<CBorderStyle, kStyleCategoryCount> borders;
        int borderPolicy = 0, fillPolicy = 0, shadowPolicy = 0, defaultArrangement = 0;
    };
    static void Take(const CWBSViewStyle& style, SBoxSettings& settings);
    static bool Same(const CWBSViewStyle& style, const SBoxSettings& settings);

    bool m_everyRowBoxed = false;
    SBoxSettings m_settings;
};
