#pragma once

#include "document/ProjectUpdateHint.h"
#include "document/StyleStateAction.h"
#include "styles/BorderStyle.h"
#include "values/ProjectLocale.h"

#include <array>

class CBoxViewStyle;

// The borders of a box chart's style: the three policies that choose a box's border, fill and
// shadow category, and the border of each of the 78 style categories.
struct SBoxBorders
{
    int borderPolicy = 0;
    int fillPolicy = 0;
    int shadowPolicy = 0;
    std::array<CBorderStyle, kStyleCategoryCount> borders;

    static SBoxBorders Read(const CBoxViewStyle& style);
    void WriteTo(CBoxViewStyle& style) const;
};

// "Format Borders" of a box chart (the WBS chart, the network chart): the borders before and
// after, broadcast with HINT_STYLE_CHANGED.
template <class StyleT>
class TBoxBordersAction : public TStyleStateAction<StyleT, SBoxBorders>
{
public:
    const char* GetName() override { return "Format Borders"; }

protected:
    explicit TBoxBordersAction(StyleT* style) : TStyleStateAction<StyleT, SBoxBorders>(style, SBoxBorders::Read(*style))
    {
    }
    int OwnCode() const override { return HINT_STYLE_CHANGED; }
    bool Write(StyleT& style, const SBoxBorders& state, CProjectDocument&) const override
    {
        state.WriteTo(style);
        return true;
    }
};
