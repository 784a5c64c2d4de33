/*
 * Drives a tree chart window through its messages and checks the outcome, either by reading values
 * back with messages or by looking at the CTreeItem objects behind the handles. Items are inserted
 * by parent handle and changed through records whose mask names the fields that count. CCM_UPDATE
 * then measures and lays out before sizes are compared. Handles are the link between the tests and
 * the window: one whose item is gone finds nothing and its messages answer 0. Notifications are
 * collected in s_notes, so a test that counts them must know what was sent before.
 */
#include "ChartFixture.h"

#include "chartctl/TreeLayout.h"
#include "graphics/Graphics.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

using namespace vandrel;

// Styles are built first, then a 30-item tree, then one item and its parent are changed and read
// back. Each read also asks for a field that was never set, which shows that the mask kept the
// other fields alone.
TEST_F(ChartFixture, BuildsStylesAndTreeThroughMessagesAndReadsThemBack)
{
    ASSERT_TRUE(tvplatform::IsWindowClassRegistered(kChartWindowClass));
    // Two fonts give the indices 0 and 1. The title cell below uses 1, the bold one, and the
    // second cell uses 0.
    Send(CCM_SETFONTCOUNT, 2, 0);
    ChartLogFont bold;
    bold.height = -12;
    bold.weight = 700;
    Send(CCM_SETFONT, 1, &bold);
    Send(CCM_SELECTBOXSTYLE, 2);
    ChartGridRecord grid{2, 2, {0, 0, 1, 1}, 1};
    Send(CCM_SETSTYLEGRID, 1, &grid);
    ChartCellRecord title;
    title.partNumber = 0;
    title.fontIndex = 1;
    title.backColor = 0x00FFFF;
    Send(CCM_SETCELLFORMAT, 1, &title);
    // Starting as a copy, the second cell keeps the title's back colour and differs in row, part
    // and font.
    ChartCellRecord second = title;
    second.row = 1;
    second.partNumber = 1;
    second.fontIndex = 0;
    Send(CCM_SETCELLFORMAT, 1, &second);
    ChartStretchRecord stretch{1, 0, 1};
    Send(CCM_SETCOLSTRETCH, 1, &stretch);
    ChartMergeRecord merge{0, 0, 0, 0, 0, 1};
    Send(CCM_MERGECELLS, 1, &merge);

    std::vector<ChartItemHandle> items{Insert(CCI_ROOT, "Plan\tall")};
    // Three children per parent: item i hangs under item (i - 1) / 3, so items 1 to 3 go under 0,
    // items 4 to 6 under 1, and item 29 under 9. The parent always has a smaller index and
    // therefore already has a handle. Item 4 is thus a child of item 1, the two items changed
    // below.
    for (int i = 1; i < 30; ++i)
        items.push_back(Insert(items[static_cast<size_t>((i - 1) / 3)], ("Item " + std::to_string(i) + "\tdetail").c_str()));
    for (ChartItemHandle h : items) {
        ASSERT_NE(h, 0u);
        EXPECT_LT(h, 0xFFFF0000u);
    }
    ChartItemRecord style;
    // The text is left out of the mask, so item 4 must still have "Item 4\tdetail" when it is read
    // back.
    style.mask = CCIF_STYLE | CCIF_PARAM;
    style.item = items[4];
    style.style = 1;
    style.lParam = 44;
    EXPECT_EQ(Send(CCM_SETITEM, 0, &style), 1);

    ChartBorderRecord border;
    // CCBF_STYLE is missing here but asked for in the read below, where the line style must still
    // be 0.
    border.mask = CCBF_SHAPE | CCBF_WIDTH | CCBF_COLOR | CCBF_BKCOLOR;
    border.shape = 1;
    border.width = 40;
    border.color = 0x0000FF;
    border.backColor = 0xEEEEEE;
    EXPECT_EQ(Send(CCM_SETITEMBORDER, items[4], &border), 1);
    ChartBorderEdgeRecord edge;
    // The edge number selects which edge the message is about and is no masked value, so the read
    // below has to set it again.
    edge.edge = 2;
    edge.mask = CCEF_KIND | CCEF_DEPTH;
    edge.kind = 5;
    edge.depth = 120;
    EXPECT_EQ(Send(CCM_SETITEMEDGE, items[4], &edge), 1);
    ChartConnectorRecord connector;
    // Flags for the incoming line are shifted up by four bits to stand beside the connector's own
    // flags in one mask. The crossing size is not flagged, so the read below finds 60, a value
    // that nothing here set.
    connector.mask = CCCF_PATH | CCCF_CROSSSTYLE | (CCCF_INLINE << 4);
    connector.path = 3;
    connector.crossingStyle = 2;
    connector.inLine.endArrow = ChartArrowRecord{11, 200, 0x00FF00, 0x00FF00};
    EXPECT_EQ(Send(CCM_SETITEMCONNECTOR, items[1], &connector), 1);

    ChartItemRecord back;
    back.mask = CCIF_TEXT | CCIF_STYLE | CCIF_PARAM | CCIF_STATE | CCIF_DROP;
    back.item = items[4];
    EXPECT_EQ(Send(CCM_GETITEM, 0, &back), 1);
    EXPECT_STREQ(back.text, "Item 4\tdetail");
    EXPECT_EQ(back.style, 1);
    EXPECT_EQ(back.lParam, 44);
    // No message here sets a drop, so 360 is what the chart supplies by itself.
    EXPECT_EQ(back.drop, 360);
    ChartBorderRecord borderBack;
    borderBack.mask = CCBF_SHAPE | CCBF_WIDTH | CCBF_COLOR | CCBF_BKCOLOR | CCBF_STYLE;
    Send(CCM_GETITEMBORDER, items[4], &borderBack);
    EXPECT_EQ(borderBack.shape, 1);
    EXPECT_EQ(borderBack.width, 40);
    EXPECT_EQ(borderBack.color, 0x0000FFu);
    EXPECT_EQ(borderBack.lineStyle, 0);
    ChartBorderEdgeRecord edgeBack;
    edgeBack.edge = 2;
    edgeBack.mask = CCEF_KIND | CCEF_DEPTH;
    Send(CCM_GETITEMEDGE, items[4], &edgeBack);
    EXPECT_EQ(edgeBack.kind, 5);
    EXPECT_EQ(edgeBack.depth, 120);
    ChartConnectorRecord connectorBack;
    connectorBack.mask = CCCF_PATH | CCCF_CROSSSTYLE | CCCF_CROSSSIZE | (CCCF_INLINE << 4);
    Send(CCM_GETITEMCONNECTOR, items[1], &connectorBack);
    EXPECT_EQ(connectorBack.path, 3);
    EXPECT_EQ(connectorBack.crossingStyle, 2);
    EXPECT_EQ(connectorBack.crossingSize, 60);
    EXPECT_EQ(connectorBack.inLine.endArrow.kind, 11);
    EXPECT_EQ(connectorBack.inLine.endArrow.size, 200);

    // Unknown non-zero handles do nothing and answer 0.
    ChartItemRecord stale;
    stale.mask = CCIF_TEXT;
    stale.item = 0x12345;
    EXPECT_EQ(Send(CCM_GETITEM, 0, &stale), 0);
    EXPECT_EQ(Send(CCM_SETITEMBORDER, 0x12345, &border), 0);
    EXPECT_EQ(Insert(0x12345, "orphan"), 0u);

    // The same tree is laid out in all four orientations. Handles stay valid throughout, but
    // rectangles are read again in each pass because the layout moves them.
    for (int orientation = 0; orientation < 4; ++orientation) {
        SCOPED_TRACE(orientation);
        Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
        EXPECT_EQ(Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT | CCU_EXTENT, 0), 1);
        ChartRect extent;
        Send(CCM_GETEXTENT, 0, &extent);
        EXPECT_GT(extent.right - extent.left, 100);
        const CTreeItem* root = Window().ItemFromHandle(items[0]);
        const CTreeItem* styled = Window().ItemFromHandle(items[4]);
        // Item 4 took style 1 with its two rows of cells and the root did not, so its box must be
        // the taller one whichever way the chart is turned.
        EXPECT_GT(styled->m_boxRect.Height(), root->m_boxRect.Height());
    }
}

// Five children in list mode 3 form two columns, the first two on the left and the other three on
// the right, each running downwards.
TEST_F(ChartFixture, StemcenterRunOfFiveSplitsIntoTwoAndThree)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    std::vector<ChartItemHandle> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(Insert(root, "child"));
        ChartItemRecord r;
        r.item = kids.back();
        // The mode is set on each child, not on the parent, and the mask keeps the rest of the
        // child as it was inserted.
        r.mask = CCIF_LISTMODE;
        r.listmode = 3;
        Send(CCM_SETITEM, 0, &r);
    }
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    // Both helpers look the item up at each call, and their values mean something only after the
    // update above has placed the boxes.
    auto x = [this](ChartItemHandle h) { return Window().ItemFromHandle(h)->m_boxRect.left; };
    auto y = [this](ChartItemHandle h) { return Window().ItemFromHandle(h)->m_boxRect.top; };
    EXPECT_EQ(x(kids[0]), x(kids[1]));
    EXPECT_EQ(x(kids[2]), x(kids[3]));
    EXPECT_EQ(x(kids[3]), x(kids[4]));
    EXPECT_LT(x(kids[1]), x(kids[2]));
    EXPECT_LT(y(kids[0]), y(kids[1]));
    EXPECT_LT(y(kids[2]), y(kids[3]));
}

// A lone child stands 18 units below its parent, measured between the bounds, with the two boxes
// centred on each other. The centres use whole-number halves, so boxes from 0 to 31 and from 10 to
// 20 both have their centre at 15.
TEST_F(ChartFixture, StemNotDropForASingleCentredChild)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle child = Insert(root, "Child");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    const CTreeItem* p = Window().ItemFromHandle(root);
    const CTreeItem* c = Window().ItemFromHandle(child);
    EXPECT_EQ(c->m_boundsRect.top - p->m_boundsRect.bottom, 18);
    EXPECT_EQ((p->m_boxRect.left + p->m_boxRect.right) / 2, (c->m_boxRect.left + c->m_boxRect.right) / 2);
}

TEST_F(ChartFixture, SelectingSendsSelectionChangedAndRightClickNotifies)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    EXPECT_EQ(Send(CCM_SELECTITEM, 0, static_cast<tvplatform::LParam>(root)), 1);
    // One note after an insert and a select means that the insert itself sent none. ASSERT stops
    // the test here, since the next lines index into the list.
    ASSERT_EQ(s_notes.size(), 1u);
    EXPECT_EQ(s_notes[0].hdr.code, CCN_SELCHANGED);
    // Inserting a root already selects it, so old and new item are the same. Selecting the
    // selected item again still notifies.
    EXPECT_EQ(s_notes[0].itemOld.item, root);
    EXPECT_EQ(s_notes[0].itemNew.item, root);
    // The position is packed into one number, x in the low 16 bits and y above them: 30 and 40
    // give 30 + 40 * 65536 = 2621470.
    Send(tvplatform::kMsgRButtonDown, 0, 30 | (40 << 16));
    ASSERT_EQ(s_notes.size(), 2u);
    EXPECT_EQ(s_notes[1].hdr.code, NM_RCLICK);
    EXPECT_EQ(s_notes[1].x, 30);
    EXPECT_EQ(s_notes[1].y, 40);
    EXPECT_EQ(Send(CCM_GETZOOM), 100);
}

// Focus, selection and a link are all made to point into branch A before it is deleted. The window
// holds these as plain item pointers, so each has to be cleared or it would point at an item that
// is gone.
TEST_F(ChartFixture, DeletingABranchClearsSelectionFocusAndLinksInside)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    ChartItemHandle b = Insert(root, "B");
    ChartItemHandle a1 = Insert(a, "A1");
    ChartItemHandle a2 = Insert(a, "A2");
    CTreeChartWnd& wnd = Window();
    wnd.FocusBranch(wnd.ItemFromHandle(a1));
    // Set directly, past CCM_SELECTITEM, and on another item than the focus, so that clearing the
    // one does not depend on the other.
    wnd.m_selected = wnd.ItemFromHandle(a2);
    EXPECT_TRUE(wnd.ItemFromHandle(b)->IsHidden());
    // Only the first end lies inside branch A, and B survives. One deleted end must be enough to
    // remove the link. AddLink takes over ownership, so the pointer is empty afterwards.
    auto link = std::make_unique<CLink>();
    link->m_first = wnd.ItemFromHandle(a2);
    link->m_second = wnd.ItemFromHandle(b);
    wnd.AddLink(std::move(link));
    // Emptied so that the check below sees only what the deletion sends.
    s_notes.clear();

    EXPECT_EQ(Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(a)), 1);
    EXPECT_EQ(wnd.m_focus, nullptr);
    EXPECT_EQ(wnd.m_selected, nullptr);
    EXPECT_TRUE(wnd.m_links.empty());
    EXPECT_FALSE(wnd.ItemFromHandle(b)->IsHidden());  // focusing's hiding undone
    EXPECT_TRUE(s_notes.empty());                      // no selection notification

    // Messages naming the deleted items touch nothing.
    for (ChartItemHandle gone : {a, a1, a2}) {
        ChartItemRecord r;
        r.mask = CCIF_TEXT | CCIF_STATE;
        r.item = gone;
        EXPECT_EQ(Send(CCM_GETITEM, 0, &r), 0);
        EXPECT_EQ(Send(CCM_SETITEM, 0, &r), 0);
        EXPECT_EQ(Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(gone)), 0);
        EXPECT_EQ(Send(CCM_SELECTITEM, 0, static_cast<tvplatform::LParam>(gone)), 0);
        EXPECT_EQ(Insert(gone, "x"), 0u);
        EXPECT_EQ(Send(CCM_UPDATE, CCU_MEASUREITEM | CCU_RELAYOUT, static_cast<tvplatform::LParam>(gone)), 0);
    }
    // Root and B remain, and an update that names no item must still measure and lay them out.
    EXPECT_EQ(Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0), 1);
}

// Passing CCI_ROOT to the delete message empties the whole chart instead of naming one item.
TEST_F(ChartFixture, DeletingEverythingClearsTheFocus)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root");
    ChartItemHandle a = Insert(root, "A");
    Window().FocusBranch(Window().ItemFromHandle(a));
    Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
    EXPECT_EQ(Window().m_focus, nullptr);
    EXPECT_EQ(Window().m_root, nullptr);
    ChartItemRecord r;
    r.mask = CCIF_TEXT;
    r.item = a;
    EXPECT_EQ(Send(CCM_GETITEM, 0, &r), 0);
}

TEST_F(ChartFixture, ASecondRootReplacesTheOldTree)
{
    ChartItemHandle first = Insert(CCI_ROOT, "First");
    ChartItemHandle child = Insert(first, "Child");
    Window().FocusBranch(Window().ItemFromHandle(child));
    // Pictures belong to the window, not to the tree, so this one must outlive the change of root.
    // It is the only one, hence the count of 1 below.
    Window().m_pictures.push_back(std::make_unique<tvplatform::Bitmap>(4, 4));
    ChartItemHandle second = Insert(CCI_ROOT, "Second");
    EXPECT_EQ(Window().m_root, Window().ItemFromHandle(second));
    EXPECT_EQ(Window().m_selected, Window().m_root);
    EXPECT_EQ(Window().m_focus, nullptr);
    // Handles of the old tree find nothing, although a new tree now stands in the window.
    EXPECT_EQ(Window().ItemFromHandle(first), nullptr);
    EXPECT_EQ(Window().ItemFromHandle(child), nullptr);
    EXPECT_EQ(Window().m_pictures.size(), 1u);
}

// Draws one item without the window's own drawing, calling its steps in the order fill, cells,
// text, outline, and then samples the pixels.
TEST_F(ChartFixture, ItemsDrawIntoAPicture)
{
    ChartItemHandle root = Insert(CCI_ROOT, "Root box");
    ChartBorderRecord border;
    border.mask = CCBF_COLOR | CCBF_BKCOLOR | CCBF_WIDTH;
    border.color = 0x0000FF;
    border.backColor = 0xFFCC00;
    border.width = 40;
    Send(CCM_SETITEMBORDER, root, &border);
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    CTreeChartWnd& wnd = Window();
    CTreeItem& item = *wnd.ItemFromHandle(root);
    RectI bounds = item.BoundsWithOutline(wnd.m_styles);
    // The extra 20 pixels leave a margin of 10 on every side. With bounds starting at 35, dx below
    // becomes -25 and the item starts at pixel 10.
    tvplatform::Bitmap picture(bounds.Width() + 20, bounds.Height() + 20);
    picture.Fill(0xFFFFFF);
    {
        // The context lives only in this block, so drawing has ended before the picture is saved
        // and sampled.
        tvplatform::DeviceContext dc(picture);
        wnd.m_styles.BeginOutput(dc);
        // Fonts are made after output has begun on the context and released before the context
        // goes, so they last for all of the drawing.
        wnd.m_styles.CreateFonts(false);
        int dx = 10 - bounds.left, dy = 10 - bounds.top;
        {
            // This Graphics ends before the text is drawn straight through the context, so the two
            // do not work on it at the same time. The outline gets a new one, and comes last so
            // that nothing covers it.
            tvplatform::Graphics g(dc);
            item.DrawFillGdiPlus(g, wnd.m_styles, dx, dy);
            item.DrawCellsGdiPlus(g, wnd.m_styles, dx, dy);
        }
        item.DrawCellTextGdi(dc, wnd.m_styles, 0, dx, dy);
        {
            tvplatform::Graphics g(dc);
            item.DrawOutlineGdiPlus(g, wnd.m_styles, dx, dy);
        }
        wnd.m_styles.ReleaseFonts();
    }
    tvtest::TempDir dir;
    ASSERT_TRUE(picture.SavePng((dir.path() / "item.png").string()));
    // Shifted by the same dx and dy as the drawing, the box is now in picture pixels.
    RectI box = item.m_boxRect.Offsetted(10 - bounds.left, 10 - bounds.top);
    EXPECT_EQ(picture.PixelAt(box.left + 4, box.bottom - 4), 0xFFCC00u);   // fill
    EXPECT_EQ(picture.PixelAt(box.left, (box.top + box.bottom) / 2), 0x0000FFu);  // outline
    // This point lies in the 10-pixel margin, so it stays white unless the item draws outside its
    // bounds.
    EXPECT_EQ(picture.PixelAt(2, 2), 0xFFFFFFu);
    // Counts pixels low in both red and blue. Fill and outline each have FF in one of the two, and
    // an even blend has about 128 in both, so they do not count and text does. Three rows are
    // skipped at the top and bottom.
    int dark = 0;
    for (int x = box.left; x < box.right; ++x)
        for (int y = box.top + 3; y < box.bottom - 3; ++y)
            dark += tvplatform::RedOf(picture.PixelAt(x, y)) < 100 && tvplatform::BlueOf(picture.PixelAt(x, y)) < 100;
    EXPECT_GT(dark, 20);  // the text
}

// A set of items measured in one pass must take the sizes a measure of the whole chart gives
// them, also when one of them shares its width with a group of boxes.
TEST_F(ChartFixture, MeasuringASetOfItemsSizesThemAsAWholeMeasure)
{
    struct Case
    {
        const char* name;
        bool widthGroup; // the first two children share their width
    };
    for (const Case c : {Case{"plain boxes", false}, Case{"a box of a width group", true}}) {
        SCOPED_TRACE(c.name);
        // Empties the chart so that the second case does not start with the first case's boxes.
        Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
        const ChartItemHandle root = Insert(CCI_ROOT, "Root");
        std::vector<ChartItemHandle> items{root};
        for (const char* text : {"A", "B", "C", "D"})
            items.push_back(Insert(root, text));
        if (c.widthGroup)
            for (std::size_t i = 1; i <= 2; ++i) {
                ChartItemRecord group;
                group.mask = CCIF_WDGRP;
                group.item = items[i];
                // Group 0 counts as a group: the mask, not a non-zero number, makes the field take
                // effect.
                group.wdgrp = 0;
                ASSERT_EQ(Send(CCM_SETITEM, 0, &group), 1);
            }
        ASSERT_EQ(Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0), 1);
        // Two boxes take longer texts; only they are measured again.
        const std::vector<ChartItemHandle> changed{items[1], items[3]};
        for (ChartItemHandle item : changed) {
            ChartItemRecord text;
            text.mask = CCIF_TEXT;
            text.item = item;
            text.text = "A much longer text than before";
            ASSERT_EQ(Send(CCM_SETITEM, 0, &text), 1);
        }
        // Every item's box (chart units) after the chart was laid out again.
        const auto boxes = [&] {
            std::vector<ChartRect> found;
            for (ChartItemHandle item : items) {
                ChartRect r;
                // The rectangle carries the question and the answer: the handle goes in through
                // left, and the message overwrites it with the box.
                r.left = static_cast<std::int32_t>(item);
                EXPECT_EQ(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(-6), &r), 1);
                found.push_back(r);
            }
            return found;
        };
        ASSERT_EQ(Send(CCM_MEASUREITEMS, changed.size(), changed.data()), 1);
        // No measure flag here, so the layout rests on the sizes that CCM_MEASUREITEMS left. The
        // boxes must be read before the full measure below, which would replace any wrong size and
        // hide it.
        ASSERT_EQ(Send(CCM_UPDATE, CCU_RELAYOUT, 0), 1);
        const std::vector<ChartRect> measuredSet = boxes();
        ASSERT_EQ(Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0), 1);
        const std::vector<ChartRect> measuredAll = boxes();
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(measuredSet[i].left, measuredAll[i].left) << "item " << i;
            EXPECT_EQ(measuredSet[i].right, measuredAll[i].right) << "item " << i;
            EXPECT_EQ(measuredSet[i].top, measuredAll[i].top) << "item " << i;
            EXPECT_EQ(measuredSet[i].bottom, measuredAll[i].bottom) << "item " << i;
        }
        // A has the longer text and D kept its own, so A must be wider. Otherwise two equally
        // outdated measures would also agree.
        EXPECT_GT(measuredAll[1].right - measuredAll[1].left, measuredAll[4].right - measuredAll[4].left);
    }
}

// Rectangles asked and places given in one message answer and place as one message per item
// does: every part of boxes, a deleted item and no item (the grid item's handle), places in
// order (an item placed twice ends at its last place), unplaced boxes, and refusals.
TEST_F(ChartFixture, RectanglesAndPlacesInOneMessageAreThoseOfOneMessageEach)
{
    const ChartItemHandle root = Insert(CCI_ROOT, "Root");
    const ChartItemHandle a = Insert(root, "A"), b = Insert(root, "Bee bee"), c = Insert(root, "C");
    // Deleted straight away, so the handle was valid once and now names nothing.
    const ChartItemHandle gone = Insert(root, "Gone");
    Send(CCM_DELETEITEM, 0, gone);
    ASSERT_EQ(Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0), 1);
    const std::vector<ChartItemHandle> items{root, a, b, c, gone, 0};
    const auto asOne = [&](int part, ChartItemHandle item, ChartItemRectRecord& r) {
        ChartRect rect;
        rect.left = static_cast<std::int32_t>(item);
        // The handle travels in left here too. If the item is not found, the rectangle means
        // nothing, which is why the text form below gives only the 0.
        r.found = static_cast<std::int32_t>(Send(CCM_GETITEMRECT, static_cast<tvplatform::WParam>(part), &rect));
        r.rect = rect;
    };
    const auto text = [](const ChartItemRectRecord& r) {
        return std::to_string(r.found) + (r.found ? " " + std::to_string(r.rect.left) + "," + std::to_string(r.rect.top) +
                                                       "," + std::to_string(r.rect.right) + "," +
                                                       std::to_string(r.rect.bottom)
                                                 : std::string());
    };
    // Every rectangle, one message each and all in one.
    const auto rectangles = [&] {
        // Six handles with eight parts each make 48 records.
        std::vector<ChartItemRectRecord> asked;
        for (const ChartItemHandle item : items)
            for (const int part : {-1, -3, -5, -6, -7, -9, -11, 0})
                asked.push_back({item, part, 0, {}});
        std::vector<std::string> one, all;
        // Taken by value, so the single messages leave the asked records blank for the joint
        // message to fill.
        for (ChartItemRectRecord r : asked) {
            asOne(r.part, r.item, r);
            one.push_back(text(r));
        }
        // The message as a whole answers 1 even though some items do not exist; each record's own
        // found field tells which.
        EXPECT_EQ(Send(CCM_GETITEMRECTS, asked.size(), asked.data()), 1);
        for (const ChartItemRectRecord& r : asked)
            all.push_back(text(r));
        EXPECT_EQ(all, one);
        return one;
    };
    rectangles();

    struct Case
    {
        const char* name;
        std::vector<ChartItemPlaceRecord> places;
    };
    const Case cases[] = {
        {"three boxes", {{a, 500, 700, 1}, {b, 900, 100, 1}, {c, 40, 60, 1}}},
        {"one box twice", {{a, 100, 100, 1}, {a, 300, 900, 1}}},
        {"an unplaced box", {{b, 0, 0, 0}, {c, 10, 10, 1}}},
        {"a deleted item and no item among them", {{gone, 10, 10, 1}, {a, 250, 250, 1}, {0, 1, 1, 1}}},
        {"none", {}},
    };
    // Every box placed where each case starts.
    const auto start = [&] {
        // Puts A at 7, B at 107 and C at 207 in both directions, all placed, which also undoes an
        // unplaced box left by the case before.
        int at = 7;
        for (const ChartItemHandle item : {a, b, c}) {
            ChartPlaceRecord place{at, at, 1};
            Send(CCM_PLACEITEM, static_cast<tvplatform::WParam>(item), &place);
            at += 100;
        }
    };
    const auto notPlaced = [&] {
        std::vector<bool> flags;
        // Read from the item itself, so that a difference in the flag shows even where the
        // rectangles agree.
        for (const ChartItemHandle item : {a, b, c})
            flags.push_back((Window().ItemFromHandle(item)->m_flags & vandrel::CTreeItem::kNotPlaced) != 0);
        return flags;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        start();
        for (const ChartItemPlaceRecord& r : test.places) {
            ChartPlaceRecord place{r.x, r.y, r.placed};
            Send(CCM_PLACEITEM, static_cast<tvplatform::WParam>(r.item), &place);
        }
        const std::vector<std::string> one = rectangles();
        const std::vector<bool> oneFlags = notPlaced();
        start();
        // With a count of 0 a null pointer is accepted and answers 1. The same null with a count
        // of 1 is refused below.
        EXPECT_EQ(Send(CCM_PLACEITEMS, test.places.size(), test.places.empty() ? nullptr : test.places.data()), 1);
        EXPECT_EQ(rectangles(), one);
        EXPECT_EQ(notPlaced(), oneFlags);
    }
    const std::vector<std::string> before = rectangles();
    ChartItemRectRecord one{a, -6, 0, {}};
    EXPECT_EQ(Send(CCM_GETITEMRECTS, 1, 0), 0);
    EXPECT_EQ(Send(CCM_GETITEMRECTS, static_cast<tvplatform::WParam>(-1), &one), 0);
    // A stands at 7, 7 after the last case, so this record would move it if a refused message took
    // effect, and the last comparison would show it.
    const ChartItemPlaceRecord place{a, 1, 1, 1};
    EXPECT_EQ(Send(CCM_PLACEITEMS, 1, 0), 0);
    EXPECT_EQ(Send(CCM_PLACEITEMS, static_cast<tvplatform::WParam>(-1), &place), 0);
    EXPECT_EQ(rectangles(), before) << "a refused message placed a box";
}
