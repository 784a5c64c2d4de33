// The tab-separated parts of an item text: split once, they must give each cell the part it
// would find in the text by itself, and a grid measures each cell by its own part however many
// parts the text has (a background grid carries one part per lane header).
#include "chartctl/Cell.h"
#include "chartctl/Grid.h"

#include "graphics/DeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vandrel;

TEST(TextPartsTest, SplitPartsAreThePartsOfTheText)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"empty text", "", {""}},
        {"one part", "Name", {"Name"}},
        {"two parts", "Name\tID", {"Name", "ID"}},
        {"a tab alone", "\t", {"", ""}},
        {"an empty part inside", "a\t\tc", {"a", "", "c"}},
        {"a trailing tab", "a\tb\t", {"a", "b", ""}},
        {"lines inside a part", "one\ntwo\tthree", {"one\ntwo", "three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string_view> parts = TextParts(c.text);
        EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.end()), c.parts);
        // Every part number a cell may carry, past the last too, answers as the text does.
        for (int part = 0; part < static_cast<int>(c.parts.size()) + 2; ++part)
            EXPECT_EQ(PartAt(parts, part), TextPart(c.text, part)) << "part " << part;
    }
}

// Cells showing parts far into a long text, out of order and past its end, measure as cells
// showing the same parts of a text that holds only them.
TEST(TextPartsTest, AGridMeasuresEachCellByItsOwnPart)
{
    std::vector<std::string> headers;
    for (int i = 0; i < 400; ++i)
        headers.push_back("Lane " + std::string(static_cast<std::size_t>(i % 7), 'W') + std::to_string(i));
    std::string longText;
    for (const std::string& header : headers)
        longText += (longText.empty() ? "" : "\t") + header;
    const std::vector<int> shown = {399, 3, 250, 0, 1000, 6};

    const auto dc = tvplatform::DeviceContext::CreateMemory(144);
    CStyleSet styles;
    styles.CreateFonts(false);
    styles.MeasureFonts(*dc);
    const auto measure = [&](const std::vector<int>& partNumbers, const std::string& text, std::vector<int>& widths,
                             std::vector<int>& heights) {
        CGrid grid;
        grid.SetGridSize(1, static_cast<int>(partNumbers.size()));
        for (int cell = 0; cell < grid.CellCount(); ++cell)
            grid.CellAt(cell).m_partNumber = partNumbers[static_cast<std::size_t>(cell)];
        int left = 0, right = 0, centre = 0;
        grid.MeasureColumnWidths(*dc, styles, text, widths, left, right, centre);
        grid.MeasureRowHeights(*dc, styles, text, widths, heights);
    };

    std::vector<int> widths, heights;
    measure(shown, longText, widths, heights);
    std::string ownText;
    std::vector<int> ownParts;
    for (const int part : shown) {
        ownParts.push_back(static_cast<int>(ownParts.size()));
        ownText += (ownText.empty() ? "" : "\t") + (part < static_cast<int>(headers.size()) ? headers[static_cast<std::size_t>(part)] : "");
    }
    std::vector<int> ownWidths, ownHeights;
    measure(ownParts, ownText, ownWidths, ownHeights);
    EXPECT_EQ(widths, ownWidths);
    EXPECT_EQ(heights, ownHeights);
    // The parts differ in length, so a cell given another cell's part would measure otherwise.
    EXPECT_NE(widths[0], widths[1]);
    EXPECT_NE(widths[1], widths[2]);
}
