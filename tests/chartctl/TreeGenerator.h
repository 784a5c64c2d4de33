#pragma once

#include "chartctl/TreeItem.h"
#include "vandrel/ChartProtocol.h"

#include <random>
#include <vector>

// What the generator varies besides the layout values every generated item gets.
struct TreeOptions
{
    int listModes = 0;        // 0 none; 1..3 that list mode on some children; 4 any list mode
    bool varied = false;      // box styles, outlines with shadows, categories, adjust and attach values
    bool uniform = false;     // one or two box sizes and two spacings, so that many gaps tie
    bool outOfRange = false;  // negative spacings, drops and adjusts, stems longer than the drop
    int rootShare = 0;        // about one item in this many goes under the root (long rows); 0 none
};

// Builds random trees in a chart window through its messages.
class TreeGenerator
{
public:
    explicit TreeGenerator(tvplatform::WindowHandle chart) : m_chart(chart) {}

    // Box styles 1 and 2 for varied trees: two rows with a bold title, and a box whose core is
    // the middle of three columns, so that its label cells lie outside the box.
    void DefineBoxStyles();
    // A random tree of `count` items under a new root; every item gets random layout values.
    std::vector<ChartItemHandle> Build(std::mt19937& rng, int count, const TreeOptions& options);

private:
    ChartItemHandle Insert(ChartItemHandle parent, const char* text);
    void Vary(std::mt19937& rng, ChartItemRecord& r, ChartItemHandle h);
    void StretchOutOfRange(std::mt19937& rng, ChartItemRecord& r);
    template <typename T>
    void Send(unsigned message, tvplatform::WParam w, T* record)
    {
        tvplatform::SendWindowMessage(m_chart, message, w, reinterpret_cast<tvplatform::LParam>(record));
    }

    tvplatform::WindowHandle m_chart;
};

// An item standing as if its own branch were laid out already: every rectangle is the box, the
// attach points at its centre, 10 units of spacing before it (at 144 units per inch). The parent
// owns it; a placed parent's branch grows to take it.
vandrel::CTreeItem* PlaceItem(vandrel::CTreeItem* parent, tvplatform::RectI box);
