#pragma once

class CChartViewStyle;
class CGroupSpec;
class CProjectDocument;

// The grouping the style shows (its own when it groups independently, else the document's)
// takes the given one; it keeps whether it groups independently. The style is marked changed
// and a linked project fetches the fields now used. With `followSequence`, a grouping without a
// manual sequence clears the working set's manual-sequence flag.
void AssignEffectiveGrouping(CChartViewStyle& style, CProjectDocument& document, const CGroupSpec& grouping,
                             bool followSequence);
