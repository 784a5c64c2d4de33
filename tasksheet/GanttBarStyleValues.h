#pragma once

#include "values/ColorText.h"

#include <cstddef>
#include <string>
#include <vector>

class CGanttBarStyle;

// The eleven values of a bar style as both pages of the Bar Styles dialog show them for the
// selected categories or extra bars: each holds the first selection's value, or its mixed
// marker where another selection differs (-1 for a list, 2 for "Remove from Legend",
// kMixedColor for a colour). A mixed value is never written.
struct SGanttBarStyleValues
{
    static constexpr int kMixedChoice = -1;
    static constexpr int kMixedCheck = 2;
    static constexpr COLORREF kMixedColor = 0xFFFEFEFE;

    int width = 1; // height code: 0 full ... 5 none
    int align = 1; // 0 top, 1 center, 2 bottom
    int style = 3; // fill: 0 solid ... 6 framed horizontal gradient
    int removeFromLegend = 0;
    COLORREF color = 0;
    int startShape = 0; // 0 none ... 10 bracket up and down
    int startStyle = 0; // 0 solid, 1 framed solid, 2 outline
    COLORREF startColor = 0;
    int endShape = 0;
    int endStyle = 0;
    COLORREF endColor = 0;

    static SGanttBarStyleValues Of(const CGanttBarStyle& bar);
    // Every value in which the bar differs becomes mixed.
    void MixWith(const CGanttBarStyle& bar);
    // Writes every value that is not mixed into the bar.
    void WriteInto(CGanttBarStyle& bar) const;
    // The values as the controls show them: a list value that the list does not offer (read
    // from a file) shows no item and reads back as mixed, so it is kept.
    SGanttBarStyleValues Shown() const;

    // The pages' lists, in order: the item index is the stored value.
    static const std::vector<std::string>& SizeNames();
    static const std::vector<std::string>& BarStyleNames();
    static const std::vector<std::string>& AlignNames();
    static const std::vector<std::string>& ShapeNames();
    static const std::vector<std::string>& MarkerStyleNames();
};

// The item of a list of `count` items that shows a value; -1 (no item chosen) for a mixed
// value and for one the list does not offer (read from a file), which is then kept.
int ShownChoice(int value, std::size_t count);
