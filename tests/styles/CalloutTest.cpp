/*
 * Checks callout annotations from four sides: links and geometry on a bare CAnnotation, placement
 * on a chart window backed by project records, XML output and input, and the default style file.
 * In the chart tests a link key is a task number, the task's row carries the handle of its chart
 * item, and Layout follows that path to find the box it measures from. Results are read back from
 * the chart by message or from its link list, besides the annotation's own fields. The XML and
 * file tests write, read into a fresh object and compare the text written again, so whatever the
 * writer emits takes part in the comparison.
 */
#include "StylesTestSupport.h"
#include "TestViewStyle.h"
#include "chartctl/VandrelWnd.h"
#include "platform/InPlaceEditors.h"
#include "platform/MemoryStream.h"
#include "platform/SystemMetrics.h"
#include "records/WorkingSetFixture.h"
#include "styles/Annotation.h"
#include "styles/AnnotationDefaultStyle.h"
#include "styles/Base64.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using stylestest::CChartWindow;
using stylestest::ReadInto;
using stylestest::Written;

namespace {

// The rectangle serves as both input and output: the item handle travels in left, and the chart's
// answer is read from the same struct. The handle must therefore be in place before the Send.
ChartRect BoxOf(const CChartWindow& chart, ChartItemHandle item)
{
    ChartRect rect{static_cast<std::int32_t>(item), 0, 0, 0};
    chart.Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(static_cast<std::intptr_t>(-6)), rect);
    return rect;
}

// The roles are swapped compared with BoxOf: here the address of the rectangle goes in the first
// parameter and the item in the second. Taking rect by value gives a writable local copy that
// lives until Send returns.
void Place(const CChartWindow& chart, ChartItemHandle item, ChartRect rect)
{
    chart.Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), static_cast<tvplatform::LParam>(item));
}

bool SameRect(const ChartRect& a, const ChartRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---- Links without a chart -------------------------------------------------------------------

TEST(CalloutLinks, SecondLinkMakesFixedAndRemovingNeverClearsLinked)
{
    CTestViewStyle style;
    CAnnotation callout(&style, false);
    // One link leaves m_fixed as the constructor set it; only a second, different link turns it
    // on.
    callout.AddLink(4);
    EXPECT_FALSE(callout.m_fixed);
    // A key that is already present is not added again, so it does not count as the second link
    // either.
    callout.AddLink(4);
    EXPECT_EQ(callout.m_links.size(), 1u);
    callout.AddLink(9);
    EXPECT_TRUE(callout.m_fixed);
    // The result tells whether the key was found, so a second removal returns false. Removal does
    // not undo m_fixed, even when fewer than two links remain.
    EXPECT_TRUE(callout.RemoveLink(4));
    EXPECT_FALSE(callout.RemoveLink(4));
    EXPECT_TRUE(callout.m_fixed);
    EXPECT_TRUE(callout.RemoveLink(9));
    EXPECT_TRUE(callout.m_fixed);
    // m_linked remembers that the callout once had a link; it stays set with an empty list, here
    // and after RemoveAllLinks.
    EXPECT_TRUE(callout.m_linked);

    callout.AddLink(1);
    callout.AddLink(2);
    // The lists pair old keys with new ones by position, and the first match wins: 2 becomes 20
    // through the first pair, not 30 through the third. The links keep their order, so key 1 is
    // still first and becomes 10.
    callout.RenumberLinks({2, 1, 2}, {20, 10, 30});
    EXPECT_EQ(callout.m_links[0]->m_key, 10u);
    EXPECT_EQ(callout.m_links[1]->m_key, 20u);
    callout.RemoveAllLinks();
    EXPECT_TRUE(callout.m_links.empty());
    EXPECT_TRUE(callout.m_linked);
}

TEST(CalloutLinks, PointAtPercentOfRect)
{
    const ChartRect rect{100, 100, 201, 150};
    struct Case {
        int px, py, x, y;
    };
    // The rectangle is 101 wide and 50 high. Fifty percent of the width is 50.5, which rounds up
    // to x = 151. Percentages outside 0 to 100 fall back to the centre, where the half is cut off
    // instead, giving x = 150; y is 125 either way.
    for (const Case& c : {Case{0, 0, 100, 100}, Case{100, 100, 201, 150}, Case{50, 50, 151, 125},
                          Case{-1, 101, 150, 125}}) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        const SCalloutPoint point = PointAtPercentOfRect(rect, c.px, c.py);
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
    }
}

// ---- On a chart, with records ------------------------------------------------------------------

class CalloutOnChartTest : public WorkingSetTest
{
protected:
    // Gives each of the two tasks a chart item and stores its handle as the data of the task's
    // row, which is how a callout linked to key 1 or 2 finds its box. Only item 1 gets a known
    // rectangle, 100,100 to 200,150; the offsets expected in the geometry tests are worked out
    // from it.
    void SetUp() override
    {
        CProjectRecords& records = MakeOutline({1, 1});
        StartSet(records, {});
        for (int task = 1; task <= 2; ++task) {
            const int row = TaskRow(1, task);
            m_items[task] = m_chart.AddItem();
            records.SetRowData(row, m_items[task]);
        }
        Place(m_chart, m_items[1], ChartRect{100, 100, 200, 150});
    }

    // The rectangle and text are set before the chart item is created from them. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. The
    // callout receives plain pointers to fixture members; being a local of the test body, it is
    // destroyed before them.
    std::unique_ptr<CAnnotation> MakeCallout(bool fixed, ChartRect rect)
    {
        auto callout = std::make_unique<CAnnotation>(&m_style, fixed);
        callout->m_rect = rect;
        callout->m_text = "Note";
        EXPECT_TRUE(callout->CreateChartItem(m_chart.Handle(), m_records.get(), &m_style, 4));
        return callout;
    }

    CChartWindow m_chart;
    CTestViewStyle m_style;
    // Indexed by task number, so slot 0 stays zero and is not used.
    ChartItemHandle m_items[3] = {};
};

TEST_F(CalloutOnChartTest, CreatedAsACalloutItemOfTheRoot)
{
    auto callout = MakeCallout(true, ChartRect{0, 0, 100, 50});
    ASSERT_NE(callout->m_item, 0u);
    EXPECT_TRUE(callout->m_shown);
    ChartItemRecord record;
    // The mask names the fields the chart is asked to fill in; a field checked below needs its bit
    // here.
    record.mask = CCIF_POSCATEGORY | CCIF_PARAM | CCIF_HTGRP | CCIF_STYLE;
    record.item = callout->m_item;
    ASSERT_NE(m_chart.Send(CCM_GETITEM, 0, record), 0);
    EXPECT_EQ(record.poscategory, 2);
    EXPECT_EQ(record.lParam, -1);
    EXPECT_EQ(record.htgrp, -1);
    EXPECT_EQ(record.style, 4);
    EXPECT_EQ(m_chart.Send(CCM_GETNEXTITEM, 3, static_cast<tvplatform::LParam>(callout->m_item)),
              static_cast<tvplatform::LResult>(m_chart.Root()));
    EXPECT_EQ(callout->m_cell.m_type, 1);
    EXPECT_EQ(m_style.m_calloutItem.m_poscategory, 0); // the style's own item style is untouched

    // Without a chart handle no item can be created, and ApplyStyles then has nothing to act on;
    // both report this by returning false.
    CAnnotation unbound(&m_style, true);
    EXPECT_FALSE(unbound.CreateChartItem(0, m_records.get(), &m_style, 4));
    EXPECT_FALSE(unbound.ApplyStyles(4));
}

TEST_F(CalloutOnChartTest, OffsetFromTheNearestCornerOfTheLinkedBox)
{
    auto callout = MakeCallout(false, ChartRect{250, 200, 350, 260});
    callout->AddLink(1);
    // Moves the origin away from its default of 50,50, because a centre origin would be kept and
    // no corner would be chosen.
    callout->m_offsetOriginX = 0;
    callout->m_offsetOriginY = 0;
    // The callout lies to the lower right of the box, so the corner at 100%,100% is nearest, the
    // point 200,150. The offset runs from there to the callout's top left: 250 - 200 = 50 and 200
    // - 150 = 50.
    callout->ComputeOffsetFromLinkedBox();
    EXPECT_EQ(callout->m_offsetOriginX, 100);
    EXPECT_EQ(callout->m_offsetOriginY, 100);
    EXPECT_EQ(callout->m_offsetX, 50);
    EXPECT_EQ(callout->m_offsetY, 50);

    // The centre origin stays and anchors at the box's centre.
    auto centred = MakeCallout(false, ChartRect{250, 200, 350, 260});
    centred->AddLink(1);
    // The box's centre is 150,125, so the offsets are 250 - 150 = 100 and 200 - 125 = 75.
    centred->ComputeOffsetFromLinkedBox();
    EXPECT_EQ(centred->m_offsetOriginX, 50);
    EXPECT_EQ(centred->m_offsetX, 100);
    EXPECT_EQ(centred->m_offsetY, 75);
}

TEST_F(CalloutOnChartTest, LayoutPlacesARelativeCalloutAndLinksIt)
{
    // Layout takes only the size, 120 by 60, from this rectangle; the position comes from the
    // linked box.
    auto callout = MakeCallout(false, ChartRect{0, 0, 120, 60});
    callout->AddLink(1);
    callout->m_offsetOriginX = 100;
    callout->m_offsetOriginY = 100;
    callout->m_offsetX = 30;
    callout->m_offsetY = 40;
    callout->m_line.m_color = RGB(0, 0, 255);
    callout->m_line.m_style = 1;
    callout->m_line.m_width = 20;
    callout->m_line.m_to.m_style = 15;
    // The origin 100%,100% of the box is 200,150. Adding the offset 30,40 puts the top left at
    // 230,190, and the size brings the bottom right to 350,250.
    callout->Layout(0, 0);
    EXPECT_TRUE(callout->m_shown);
    EXPECT_TRUE(SameRect(BoxOf(m_chart, callout->m_item), ChartRect{230, 190, 350, 250}));

    // This is a reference to the window's own list, so the count taken after the second Layout
    // sees the current links and not a snapshot.
    auto& links = vandrel::CVandrelWnd::FromHandle(m_chart.Handle())->m_links;
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->m_first->m_handle, callout->m_item);
    EXPECT_EQ(links[0]->m_second->m_handle, m_items[1]);
    EXPECT_EQ(links[0]->m_line.m_color, RGB(0, 0, 255));
    EXPECT_EQ(links[0]->m_line.m_style, 1);
    EXPECT_EQ(links[0]->m_line.m_startArrow.m_kind, 15); // the "to" arrow sits at the callout
    EXPECT_EQ(links[0]->m_line.m_endArrow.m_kind, 0);

    // Laid out again: the old link goes, one new link comes.
    callout->Layout(0, 0);
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(CalloutOnChartTest, LayoutKeepsTheCalloutRightOfMinXAndBelowMinY)
{
    auto callout = MakeCallout(false, ChartRect{0, 0, 100, 50});
    callout->AddLink(1);
    // From the default centre origin the top left would be 150 - 500 = -350 and 125 - 400 = -275.
    // Both lie below the minimum passed to Layout, so the callout moves to 20,30 and keeps its
    // size of 100 by 50.
    callout->m_offsetX = -500;
    callout->m_offsetY = -400;
    callout->Layout(20, 30);
    EXPECT_TRUE(SameRect(BoxOf(m_chart, callout->m_item), ChartRect{20, 30, 120, 80}));
}

TEST_F(CalloutOnChartTest, AFixedCalloutStaysWhereItIsAndHidesWithoutAShownLink)
{
    auto callout = MakeCallout(true, ChartRect{500, 400, 600, 450});
    // Having no links at all does not hide a fixed callout. It is hidden below only once it has a
    // link that leads to no record.
    callout->Layout(0, 0);
    EXPECT_TRUE(callout->m_shown);
    EXPECT_TRUE(SameRect(BoxOf(m_chart, callout->m_item), ChartRect{500, 400, 600, 450}));

    callout->AddLink(77); // a task the records do not have
    callout->Layout(0, 0);
    EXPECT_FALSE(callout->m_shown);
    // The hidden state must also reach the chart item, not just the m_shown flag of the
    // annotation.
    ChartItemRecord record;
    record.mask = CCIF_STATE;
    record.item = callout->m_item;
    m_chart.Send(CCM_GETITEM, 0, record);
    EXPECT_TRUE(record.state & CCIS_HIDDEN);
}

TEST_F(CalloutOnChartTest, ACalloutWhoseItemLeftTheChartIsNotLaidOut)
{
    auto callout = MakeCallout(true, ChartRect{500, 400, 600, 450});
    // The item is deleted behind the callout's back, so m_item still holds the old handle. Layout
    // has to ask the chart whether the item exists rather than rely on a non-zero handle.
    m_chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(callout->m_item));
    callout->Layout(0, 0);
    EXPECT_FALSE(callout->m_shown);

    // A box item (category 0) under the callout's handle is no callout either.
    CAnnotation other(&m_style, true);
    other.CreateChartItem(m_chart.Handle(), m_records.get(), &m_style, 4);
    // The handle now names an existing item of the wrong category. Layout must refuse it, and the
    // last check makes sure the box was not moved on the way.
    other.m_item = m_items[1];
    other.Layout(0, 0);
    EXPECT_FALSE(other.m_shown);
    EXPECT_TRUE(SameRect(BoxOf(m_chart, m_items[1]), ChartRect{100, 100, 200, 150}));
}

TEST_F(CalloutOnChartTest, ARelativeCalloutWhoseTaskLeftTheViewBecomesFixed)
{
    auto callout = MakeCallout(false, ChartRect{0, 0, 100, 50});
    callout->AddLink(2);
    // While the task is still in the view this call changes nothing, which shows that the later
    // change comes from the filtering.
    callout->DropDeletedLinks();
    EXPECT_FALSE(callout->m_fixed);
    // One flag per row of the working set, where a non-zero flag removes the row. Task 2 is the
    // last row, so setting the last flag takes out the linked task and leaves task 1.
    std::vector<char> filteredOut(static_cast<std::size_t>(m_records->Rows().WorkingSet().Rows().Count()), 0);
    filteredOut.back() = 1;
    m_records->Rows().WorkingSet().Rows().RemoveRows(filteredOut); // task 2 filtered out of the view
    callout->DropDeletedLinks();
    EXPECT_TRUE(callout->m_links.empty());
    EXPECT_TRUE(callout->m_fixed);

    auto fixed = MakeCallout(true, ChartRect{0, 0, 100, 50});
    fixed->AddLink(2);
    fixed->DropDeletedLinks();
    EXPECT_EQ(fixed->m_links.size(), 1u); // fixed callouts keep their links
}

TEST_F(CalloutOnChartTest, TextEditorOverTheCallout)
{
    // Records each edit and font request instead of opening a real editor, so the values passed on
    // can be compared.
    tvplatform::ScriptedInPlaceEditors editors;
    tvplatform::ResetSystemMetrics(); // a 96-dpi screen
    auto callout = MakeCallout(true, ChartRect{0, 0, 200, 100});
    m_chart.Send(CCM_SETZOOM, 0, 150);
    ASSERT_EQ(m_chart.Send(CCM_GETZOOM, 0, 0), 150);
    // An empty string means that editing starts with the callout's own text; a non-empty one, as
    // in the next call, takes its place.
    ASSERT_TRUE(callout->BeginTextEdit(editors, m_chart.Handle(), ""));
    ASSERT_EQ(editors.edits.size(), 1u);
    const tvplatform::EditRequest& request = editors.edits[0];
    EXPECT_EQ(request.style, 0x1044u);
    EXPECT_EQ(request.id, 12345u);
    EXPECT_EQ(request.parent, m_chart.Handle());
    EXPECT_EQ(request.text, "Note");
    ASSERT_EQ(editors.fontRequests.size(), 1u);
    const tvplatform::EditorFontRequest& font = editors.fontRequests[0].second;
    // The font is scaled by screen resolution and zoom. The value fits a 10-point font: 10 * 96 /
    // 72 * 150% = 20, negative as in a Windows character height.
    EXPECT_EQ(font.height, -20);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(editors.fontRequests[0].first, callout->m_editor);

    ASSERT_TRUE(callout->BeginTextEdit(editors, m_chart.Handle(), "Typed"));
    EXPECT_EQ(editors.edits[1].text, "Typed");
    tvplatform::SetScreenPixelsPerInchY(120);
    // At 120 dpi and 100% zoom the same 10 points give 16.67, rounded to 17.
    m_chart.Send(CCM_SETZOOM, 0, 100);
    ASSERT_TRUE(callout->BeginTextEdit(editors, m_chart.Handle(), ""));
    EXPECT_EQ(editors.fontRequests.back().second.height, -17);
    // The screen metrics are set through free functions and do not belong to this test's objects,
    // so they are put back before it ends.
    tvplatform::ResetSystemMetrics();
    editors.refuse = true;
    EXPECT_FALSE(callout->BeginTextEdit(editors, m_chart.Handle(), ""));
}

// ---- XML ---------------------------------------------------------------------------------------

TEST(CalloutXml, AFixedCalloutHasNoOffsets)
{
    CTestViewStyle style;
    CAnnotation callout(&style, true);
    callout.m_rect = ChartRect{1, 2, 300, 400};
    // A non-zero offset is set on purpose: its absence from the text then shows that a fixed
    // callout leaves offsets out, not merely that they were zero.
    callout.m_offsetX = 9;
    callout.m_text = "Hello & bye";
    callout.AddLink(12);
    callout.AddLink(4194316);
    const std::string text = Written([&](CXMLOutputStream& s) { callout.WriteXml(s); });
    EXPECT_EQ(text.find("offset"), std::string::npos);
    // rfind with position 0 succeeds only for a match at the very start, so this is a prefix test
    // that fixes the attribute order and the escaping of the ampersand.
    EXPECT_EQ(text.rfind("<annotation left=\"1\" top=\"2\" right=\"300\" bottom=\"400\" fixed=\"yes\" linked=\"yes\" "
                         "foreground=\"no\" text=\"Hello &amp; bye\"><border ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("<link uid=\"4194316\"/>"), std::string::npos);

    // Starts as a relative callout with an offset, so reading must change m_fixed. With no offset
    // attributes in the text, the existing 5 is kept, while the fresh object further down shows
    // the plain defaults.
    CAnnotation read(&style, false);
    read.m_offsetX = 5;
    ASSERT_TRUE(ReadInto(read, text));
    EXPECT_TRUE(read.m_fixed);
    EXPECT_EQ(read.m_offsetX, 5);
    EXPECT_EQ(read.m_offsetOriginX, 50);
    EXPECT_EQ(read.m_text, "Hello & bye");
    ASSERT_EQ(read.m_links.size(), 2u);
    EXPECT_EQ(read.m_links[1]->m_key, 4194316u);
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { read.WriteXml(s); }), text);

    CAnnotation fresh(&style, false);
    ASSERT_TRUE(ReadInto(fresh, text));
    EXPECT_EQ(fresh.m_offsetX, 0);
    EXPECT_EQ(fresh.m_offsetY, 0);
    EXPECT_EQ(fresh.m_offsetOriginY, 50);
}

TEST(CalloutXml, RelativeCalloutOffsetsAndOriginsOutOfRange)
{
    CTestViewStyle style;
    CAnnotation read(&style, true);
    // An origin is a percentage from 0 to 100 inclusive: 101 is replaced by the centre, 50, while
    // 100 is accepted. Each axis is judged separately.
    ASSERT_TRUE(ReadInto(read, "<annotation fixed=\"no\" offsetX=\"-7\" offsetY=\"8\" offsetoriginX=\"101\" "
                               "offsetoriginY=\"100\"><link/><link uid=\"3\"/></annotation>"));
    EXPECT_FALSE(read.m_fixed);
    EXPECT_EQ(read.m_offsetX, -7);
    EXPECT_EQ(read.m_offsetOriginX, 50);
    EXPECT_EQ(read.m_offsetOriginY, 100);
    ASSERT_EQ(read.m_links.size(), 1u); // a link without "uid" is ignored
}

TEST(CalloutXml, PictureBytesSurviveBase64WithBlanksAndLineBreaks)
{
    std::string bytes;
    // 37 and 256 have no common factor, so the first 256 bytes take every possible value once,
    // including zero and those with the high bit set.
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>(i * 37);
    const std::string encoded = EncodeBase64(bytes);
    EXPECT_EQ(DecodeBase64(encoded), bytes);
    std::string broken;
    // Puts a line break after characters 0, 7, 14 and so on, and a blank after the other multiples
    // of 5. The breaks fall inside groups of four, so the decoder has to skip them without losing
    // its place.
    for (std::size_t i = 0; i < encoded.size(); ++i)
        broken += encoded[i] + std::string(i % 7 == 0 ? "\r\n" : i % 5 == 0 ? " " : "");
    EXPECT_EQ(DecodeBase64(broken), bytes);
    // These encode zero, one, two and three bytes, which covers every padding length.
    for (const char* short_ : {"", "QQ==", "QUI=", "QUJD"})
        EXPECT_EQ(EncodeBase64(DecodeBase64(short_)), short_);

    CTestViewStyle style;
    CAnnotation callout(&style, true);
    callout.SetImage(std::make_unique<tvplatform::MemoryStream>(bytes));
    const std::string text = Written([&](CXMLOutputStream& s) { callout.WriteXml(s); });
    CAnnotation read(&style, true);
    ASSERT_TRUE(ReadInto(read, text));
    ASSERT_NE(read.GetImage(), nullptr);
    EXPECT_EQ(read.GetImage()->Bytes(), bytes);
    // Read into the object that already holds the picture: an empty image attribute removes it.
    ASSERT_TRUE(ReadInto(read, "<annotation fixed=\"yes\" image=\"\"/>"));
    EXPECT_EQ(read.GetImage(), nullptr);
}

// ---- The default callout style file --------------------------------------------------------------

TEST(DefaultCalloutStyle, Defaults)
{
    const CAnnotationDefaultStyle style;
    EXPECT_EQ(style.m_cell.m_font.m_faceName, "Arial");
    EXPECT_EQ(style.m_cell.m_font.m_size, -10);
    EXPECT_EQ(style.m_cell.m_font.m_flags, FSF_BOLD);
    EXPECT_EQ(style.m_cell.m_fieldColumn, 0);
    EXPECT_EQ(style.m_width, 0);
    // The border has no defaults of its own here; it starts equal to a plain CBorderStyle.
    EXPECT_TRUE(style.m_border.IsEqual(CBorderStyle()));
}

TEST(DefaultCalloutStyle, SavedFileReadsBack)
{
    tvtest::TempDir dir;
    const std::string path = (dir / "TextBox.qcf").string();
    CAnnotationDefaultStyle style;
    style.m_width = 2000;
    style.m_height = 900;
    style.m_border.m_bkcolor = RGB(255, 255, 0);
    style.m_line.m_to.m_style = 3;
    ASSERT_TRUE(style.SaveToFile(path));
    const std::string text = tvtest::ReadFile(path);
    // Pins the start of the file exactly, including tabs and the order of elements, while the
    // checks below only look for the ids of the later ones.
    EXPECT_EQ(text.rfind(std::string(CXMLOutputStream::kDeclaration) + "\n<DefaultStyle>\n\t<size width=\"2000\" "
                         "height=\"900\"/>\n\t<border id=\"AnnotationBorderStyle\"",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("<cell id=\"AnnotationCellStyle\" field="), std::string::npos);
    EXPECT_NE(text.find("<line id=\"AnnotationLinkStyle\""), std::string::npos);
    // The closing tag and its newline make up exactly 16 characters.
    EXPECT_EQ(text.substr(text.size() - 16), "</DefaultStyle>\n");

    CAnnotationDefaultStyle read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.ToXml(), text);
}

TEST(DefaultCalloutStyle, SizeNeedsBothValuesAndIdsMustMatch)
{
    tvtest::TempDir dir;
    const std::string path = (dir / "TextBox.qcf").string();
    // Each part tests one rule: a size without a height is dropped whole, a border with a foreign
    // id is passed over, and an unknown element does no harm. Only the line has a matching id; its
    // width of 1pt is held as 20, that is, in twentieths of a point.
    tvtest::WriteFile(path, "<DefaultStyle><size width=\"10\"/><border id=\"other\" color=\"red\"/>"
                            "<line id=\"AnnotationLinkStyle\" width=\"1pt\"/><other/></DefaultStyle>");
    CAnnotationDefaultStyle style;
    style.m_width = 5;
    style.m_height = 6;
    ASSERT_TRUE(style.LoadFromFile(path));
    EXPECT_EQ(style.m_width, 5);
    EXPECT_EQ(style.m_height, 6);
    EXPECT_EQ(style.m_border.m_color, 0u);
    EXPECT_EQ(style.m_line.m_width, 20);
}

// A malformed file used to leave the global style half read.
TEST(DefaultCalloutStyle, BadOrMissingFilesLeaveTheStyle)
{
    tvtest::TempDir dir;
    const std::string path = (dir / "TextBox.qcf").string();
    // The border element is not closed, so the error comes after a valid size and colour. Neither
    // may reach the style, which means a load must finish parsing before it changes the target.
    tvtest::WriteFile(path, "<DefaultStyle><size width=\"10\" height=\"20\"/><border id=\"AnnotationBorderStyle\" "
                            "color=\"red\"></DefaultStyle>");
    CAnnotationDefaultStyle style;
    tvtest::LogCapture log;
    EXPECT_FALSE(style.LoadFromFile(path));
    EXPECT_EQ(style.ToXml(), CAnnotationDefaultStyle().ToXml());
    // A missing file is not an error: the load returns true and the defaults stay in force.
    EXPECT_TRUE(style.LoadFromFile((dir / "missing.qcf").string()));
    EXPECT_EQ(style.ToXml(), CAnnotationDefaultStyle().ToXml());
}

TEST(DefaultCalloutStyle, AFailedSaveLeavesWhatWasThere)
{
    tvtest::TempDir dir;
    const std::filesystem::path taken = dir / "TextBox.qcf";
    std::filesystem::create_directory(taken); // not a file: the save is refused
    // A file inside the directory makes any attempt to replace or empty that directory visible.
    tvtest::WriteFile(taken / "inside", "old");
    tvtest::LogCapture log;
    const CAnnotationDefaultStyle style;
    EXPECT_FALSE(style.SaveToFile(taken.string()));
    EXPECT_EQ(tvtest::ReadFile(taken / "inside"), "old");
    // Missing parent directories are not created by the save; it fails.
    EXPECT_FALSE(style.SaveToFile((dir / "no" / "such" / "TextBox.qcf").string()));
    EXPECT_NE(log.Text().find("Default callout style"), std::string::npos);
}

} // namespace
