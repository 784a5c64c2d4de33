// Every message of the chart protocol with a table of hostile parameters: the window never
// crashes or hangs, a refused message changes nothing, and afterwards the window still lays out,
// paints and answers a valid message correctly. CI runs this program under AddressSanitizer and
// UndefinedBehaviorSanitizer as well.

#include "chartctl/ChartMessageTable.h"
#include "chartctl/VandrelWnd.h"
#include "vandrel/ChartProtocol.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::RectI;
using tvplatform::WParam;
using vandrel::CTreeItem;
using vandrel::CVandrelWnd;

namespace {

// A chart window with a small tree, a callout pointing at two boxes, a link, a bar and a
// background region, measured and laid out; plus a handle it issued and deleted again (stale),
// one it never issued and one of another window (foreign).
class HostileChart
{
public:
    HostileChart()
    {
        VandrelEntry();
        m_chart = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 7, 400, 300);
        // A second window is needed because handles are issued per window: a number valid here can
        // be unknown there.
        m_other = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 8, 100, 100);
        ChartCellRecord cell;
        cell.partNumber = 0;
        cell.marginLeft = cell.marginRight = 60;
        Send(CCM_SETCELLFORMAT, 0, &cell);
        root = Insert(CCI_ROOT, "Root");
        for (const char* text : {"First", "Second", "Third"})
            children.push_back(Insert(root, text));
        stale = Insert(root, "Gone");
        // The handle is kept after the deletion on purpose; tests pass it as one that was valid
        // once.
        Send(CCM_DELETEITEM, 0, static_cast<LParam>(stale));
        ChartInsertRecord callout;
        callout.parent = root;
        callout.item.mask = CCIF_TEXT | CCIF_POSCATEGORY;
        callout.item.text = "Note";
        callout.item.poscategory = 2;
        calloutItem = static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, &callout));
        // Linking the callout to the first two children gives link messages something to lose,
        // while the third child carries the bar.
        for (ChartItemHandle target : {children[0], children[1]}) {
            ChartLinkRecord link;
            link.first = calloutItem;
            link.second = target;
            Send(CCM_ADDLINK, 0, &link);
        }
        ChartBarRecord bar;
        bar.rowId = 1;
        bar.index = 0;
        bar.rect = ChartRect{0, 0, 300, 40};
        bar.item = children[2];
        Send(CCM_ADDBAR, 0, &bar);
        ChartBackgroundRegionRecord region;
        region.color = 0xE0E0E0;
        region.end = 50;
        region.period = 200;
        Send(CCM_ADDBKREGION, 0, &region);
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT | CCU_EXTENT, 0);
        // The callout is placed after the update, at a spot away from the laid-out tree.
        ChartRect place{600, 600, 900, 700};
        Send(CCM_SETITEMRECT, reinterpret_cast<WParam>(&place), static_cast<LParam>(calloutItem));
        // The other window issues more handles than this one, so its last is foreign here.
        ChartInsertRecord other;
        other.parent = CCI_ROOT;
        // The message is sent with CCI_ROOT as parent and its answer then replaces the parent, so
        // the twelve items below go under that new root. The other window thus issues 13 handles
        // against 6 here.
        other.parent = static_cast<ChartItemHandle>(SendTo(m_other, CCM_INSERTITEM, 0, &other));
        for (int i = 0; i < 12; ++i)
            foreign = static_cast<std::uint32_t>(SendTo(m_other, CCM_INSERTITEM, 0, &other));
    }
    ~HostileChart()
    {
        tvplatform::DestroyWindowHandle(m_chart);
        tvplatform::DestroyWindowHandle(m_other);
    }

    // Takes plain numbers and handles. A literal 0 also lands here, since the template below
    // cannot deduce a pointer type from it.
    LResult Send(unsigned message, WParam w, LParam l) { return tvplatform::SendWindowMessage(m_chart, message, w, l); }
    template <typename T>
    LResult Send(unsigned message, WParam w, T* record)
    {
        return Send(message, w, reinterpret_cast<LParam>(record));
    }
    template <typename T>
    static LResult SendTo(tvplatform::WindowHandle window, unsigned message, WParam w, T* record)
    {
        return tvplatform::SendWindowMessage(window, message, w, reinterpret_cast<LParam>(record));
    }
    ChartItemHandle Insert(ChartItemHandle parent, const char* text)
    {
        ChartInsertRecord record;
        record.parent = parent;
        record.item.mask = CCIF_TEXT;
        record.item.text = text;
        return static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, &record));
    }
    // Dereferences the lookup without a check, so it may only be used while m_chart exists.
    CVandrelWnd& Window() { return *CVandrelWnd::FromHandle(m_chart); }

    // What a refused message must leave as it was.
    std::string Fingerprint()
    {
        CVandrelWnd& w = Window();
        std::string out;
        // The comma keeps neighbouring values apart: without it 1 and 23 would read the same as 12
        // and 3.
        auto add = [&out](std::int64_t value) { out += std::to_string(value) + ","; };
        auto addRect = [&](const RectI& r) {
            add(r.left);
            add(r.top);
            add(r.right);
            add(r.bottom);
        };
        add(static_cast<std::int64_t>(w.m_styles.m_orientation));
        add(w.m_styles.m_unitsPerInch);
        add(w.m_styles.m_textPadding);
        add(w.m_styles.m_progressMarks);
        add(w.m_styles.FontCount());
        add(w.m_styles.BoxStyleCount());
        // GetBoxStyle creates missing styles when asked past the end. Staying below the count
        // keeps the fingerprint from changing the window it describes.
        for (int i = 0; i < w.m_styles.BoxStyleCount(); ++i) {
            const vandrel::CGrid& grid = w.m_styles.GetBoxStyle(i);
            add(grid.m_rows);
            add(grid.m_columns);
        }
        add(static_cast<std::int64_t>(w.m_links.size()));
        add(static_cast<std::int64_t>(w.m_bars.size()));
        add(static_cast<std::int64_t>(w.m_backgroundLines.size()));
        add(static_cast<std::int64_t>(w.m_backgroundRegions.size()));
        add(static_cast<std::int64_t>(w.m_pictures.size()));
        add(static_cast<std::int64_t>(w.m_rowStretch.size()));
        add(static_cast<std::int64_t>(w.m_columnStretch.size()));
        add(w.m_zoom);
        add(static_cast<std::int64_t>(w.m_fitMode));
        add(w.m_showRoot);
        // No selection is written as 0.
        add(w.m_selected ? w.m_selected->m_handle : 0);
        addRect(w.m_extent);
        addRect(w.m_viewRect);
        // Pre-order puts parents before children and siblings in order, so a moved item shows even
        // if its own values are the same.
        for (CTreeItem* item = w.m_root; item; item = item->NextPreOrder()) {
            add(item->m_handle);
            add(item->m_styleIndex);
            add(item->m_userValue);
            add(item->m_flags);
            addRect(item->m_boxRect);
            out += item->m_text + ",";
        }
        return out;
    }

    // Lays out, paints the window and the whole chart, and hit-tests: whatever state the
    // hostile messages left must survive all of it.
    void Exercise()
    {
        // Measuring, layout and extent come first because painting and hit testing below work on
        // their results.
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT | CCU_EXTENT, 0);
        tvplatform::Bitmap screen(400, 300);
        {
            tvplatform::DeviceContext dc(screen);
            // The paint message carries the device context in wParam. The bitmap has the size the
            // window was created with.
            Send(tvplatform::kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
        }
        tvplatform::Bitmap picture(200, 150);
        tvplatform::DeviceContext dc(picture);
        ChartDrawRecord draw;
        draw.dc = &dc;
        // The extent is written straight into the draw record, so the next message draws the whole
        // chart whatever its size has become.
        Send(CCM_GETEXTENT, 0, &draw.rect);
        Send(CCM_DRAWCHART, 0, &draw);
        ChartHitTestRecord hit;
        // The middle of the 400 by 300 window, in client coordinates.
        hit.x = 200;
        hit.y = 150;
        Send(CCM_HITTEST, 0, &hit);
        ChartBarHitRecord barHit;
        barHit.x = 200;
        barHit.y = 150;
        Send(CCM_HITTESTBAR, 0, &barHit);
    }

    // Afterwards the window answers valid messages correctly.
    void ExpectStillAnswers()
    {
        ASSERT_EQ(Send(CCM_DELETEITEM, 0, static_cast<LParam>(CCI_ROOT)), 1);
        // Orientation and root display may have been changed by the message under test, so both
        // are put back before the count is checked.
        ASSERT_EQ(Send(CCM_SETORIENTATION, 0, 0), 1);
        ASSERT_EQ(Send(CCM_SETSHOWROOT, 1, 0), 1);
        // With the old tree deleted, this item is the only one, which is why the box count below
        // is 1.
        ChartItemHandle fresh = Insert(CCI_ROOT, "Fresh");
        ASSERT_NE(fresh, 0u);
        ChartItemRecord record;
        record.mask = CCIF_TEXT;
        record.item = fresh;
        // The mask asks for the text, and the answer is a pointer in the record.
        ASSERT_EQ(Send(CCM_GETITEM, 0, &record), 1);
        EXPECT_STREQ(record.text, "Fresh");
        EXPECT_EQ(Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0), 1);
        EXPECT_EQ(Send(CCM_GETBOXCOUNT, 0, 0), 1);
    }

    ChartItemHandle root = 0;
    std::vector<ChartItemHandle> children;
    ChartItemHandle stale = 0;
    ChartItemHandle calloutItem = 0;
    std::uint32_t foreign = 0;

private:
    tvplatform::WindowHandle m_chart = 0;
    tvplatform::WindowHandle m_other = 0;
};

// What a message parameter holds.
enum class Arg {
    Zero,     // always 0
    Number,   // a number, count, code or flag set
    Item,     // an item handle
    Record,   // a pointer to a record (sometimes null)
    Handles,  // the array of two handles of CCM_SHOWONLY, CCM_COUNTREMEASURED, CCM_REMOVEITEMLINKS and
              // CCM_MEASUREITEMS
};

// One message and the kinds of its two parameters. The hostile test turns each row into many
// calls, and the destroyed-window test sends each message once.
struct MessageCase
{
    const char* name;
    unsigned message;
    Arg w;
    Arg l;
};

// #m turns the message name into text for the failure trace, and Arg:: is put in front of the
// kinds to keep the table short.
#define CASE(m, w, l) MessageCase{#m, m, Arg::w, Arg::l}

// An entry here has to be known to FindChartMessage as well, since the test asserts that it finds
// each message. A new message joins the hostile run by getting a row.
const MessageCase kMessages[] = {
    CASE(CCM_DRAWCHART, Zero, Record), CASE(CCM_GETEXTENT, Zero, Record), CASE(CCM_GETUNITSPERINCH, Zero, Zero),
    CASE(CCM_SETUNITSPERINCH, Number, Zero), CASE(CCM_GETORIENTATION, Zero, Zero),
    CASE(CCM_SETORIENTATION, Number, Zero), CASE(CCM_GETZOOM, Zero, Zero), CASE(CCM_GETZOOMMODE, Zero, Zero),
    CASE(CCM_SETZOOM, Number, Number), CASE(CCM_INSERTITEM, Zero, Record), CASE(CCM_DELETEITEM, Zero, Item),
    CASE(CCM_GETITEM, Zero, Record), CASE(CCM_SETITEM, Zero, Record), CASE(CCM_SETFONTCOUNT, Number, Number),
    CASE(CCM_SETFONT, Number, Record), CASE(CCM_SELECTBOXSTYLE, Number, Zero), CASE(CCM_SETSTYLEGRID, Number, Record),
    CASE(CCM_SETCELLFORMAT, Number, Record), CASE(CCM_SETROWSTRETCH, Number, Record),
    CASE(CCM_SETCOLSTRETCH, Number, Record), CASE(CCM_MERGECELLS, Number, Record),
    CASE(CCM_GETITEMBORDER, Item, Record), CASE(CCM_SETITEMBORDER, Item, Record), CASE(CCM_GETITEMEDGE, Item, Record),
    CASE(CCM_SETITEMEDGE, Item, Record), CASE(CCM_GETITEMCONNECTOR, Item, Record),
    CASE(CCM_SETITEMCONNECTOR, Item, Record), CASE(CCM_GETNEXTITEM, Number, Item), CASE(CCM_HITTEST, Zero, Record),
    CASE(CCM_GETPROGRESSMARKS, Zero, Zero), CASE(CCM_SETPROGRESSMARKS, Number, Zero), CASE(CCM_EXPAND, Number, Item),
    CASE(CCM_GETITEMRECT, Number, Record), CASE(CCM_ENSUREVISIBLE, Number, Item), CASE(CCM_SELECTITEM, Number, Item),
    CASE(CCM_GETSHOWROOT, Zero, Zero), CASE(CCM_SETSHOWROOT, Number, Zero), CASE(CCM_REDRAWITEM, Zero, Item),
    CASE(CCM_SCROLLSTEP, Number, Number), CASE(CCM_SHOWONLY, Number, Handles), CASE(CCM_GETITEMMARGINS, Record, Item),
    CASE(CCM_COUNTREMEASURED, Number, Handles), CASE(CCM_REMOVEITEMLINKS, Number, Handles),
    CASE(CCM_MEASUREITEMS, Number, Handles),
    CASE(CCM_SETITEMRECT, Record, Item), CASE(CCM_GROWITEM, Record, Item), CASE(CCM_SETCELLSIZE, Record, Item),
    CASE(CCM_GETCELLRECT, Record, Item), CASE(CCM_GETOPTIONS, Zero, Record), CASE(CCM_SETOPTIONS, Zero, Record),
    CASE(CCM_SETPAGEGRID, Zero, Record), CASE(CCM_GETPAGEGRID, Zero, Record), CASE(CCM_UPDATE, Number, Item),
    CASE(CCM_SETMARK, Number, Item), CASE(CCM_ADDLINK, Zero, Record), CASE(CCM_REMOVELINKS, Zero, Item),
    CASE(CCM_SETGRIDSTRETCH, Zero, Record), CASE(CCM_GRIDCELLFROMPOINT, Zero, Record),
    CASE(CCM_PLACEITEM, Item, Record), CASE(CCM_GETGRIDSIZES, Zero, Record), CASE(CCM_SETGRIDSIZES, Zero, Record),
    CASE(CCM_CLIENTTOCHART, Zero, Record), CASE(CCM_CHARTTOCLIENT, Zero, Record), CASE(CCM_SETSCROLLPOS, Zero, Record),
    CASE(CCM_GETSCROLLPOS, Zero, Record), CASE(CCM_GETBOXCOUNT, Zero, Zero), CASE(CCM_ADDBKLINE, Zero, Record),
    CASE(CCM_CLEARBKLINES, Zero, Zero), CASE(CCM_SETLINESTEPS, Number, Number), CASE(CCM_ADDBKREGION, Zero, Record),
    CASE(CCM_CLEARBKREGIONS, Zero, Zero), CASE(CCM_ADDBAR, Zero, Record), CASE(CCM_CLEARBARS, Zero, Zero),
    CASE(CCM_SHIFTROWS, Zero, Record), CASE(CCM_REPLACEROWBARS, Zero, Record),
    CASE(CCM_RELAYOUTCHANGED, Zero, Zero), CASE(CCM_GETITEMLINKS, Number, Record), CASE(CCM_GETFORMATCOUNT, Zero, Zero),
    CASE(CCM_GETITEMSNEAR, Zero, Record), CASE(CCM_SETITEMVALUES, Number, Record),
    CASE(CCM_SETLINKS, Number, Record), CASE(CCM_GETITEMRECTS, Number, Record), CASE(CCM_PLACEITEMS, Number, Record),
    CASE(CCM_HITTESTBAR, Zero, Record), CASE(CCM_GETBARRECT, Zero, Record), CASE(CCM_PICTURE, Number, Record),
    CASE(tvplatform::kMsgSize, Number, Number), CASE(tvplatform::kMsgHScroll, Number, Zero),
    CASE(tvplatform::kMsgVScroll, Number, Zero), CASE(tvplatform::kMsgKeyDown, Number, Number),
    CASE(tvplatform::kMsgMouseWheel, Number, Number), CASE(tvplatform::kMsgRButtonDown, Zero, Number),
};

#undef CASE

// Zero, small codes, limits of 16 and 32 bits, counts past every table limit.
const std::int64_t kHostileNumbers[] = {0,          1,          -1,         2,          3,       4,
                                        9,          0x7FFF,     0xFFFF,     0x10000,    1000000, 1000000000,
                                        2000000000, -2000000000, INT_MAX,   INT_MIN,    INT_MIN + 1,
                                        0xFFFFFFFFLL, 0x100000001LL};

// A record buffer: every 32-bit field holds the hostile number; pointers inside records are set
// to null or to valid objects afterwards.
struct alignas(8) RecordBuffer
{
    // This size also bounds how many array records a call may announce: the test divides it by the
    // size of one record. It has to hold the largest record used here, since FixPointers writes
    // through typed pointers into it.
    unsigned char bytes[1024];
};

// Writes the value into each 4-byte slot. A 64-bit pointer field then holds the number twice, for
// example 0x0000000100000001 for 1, so FixPointers has to run before the buffer is sent.
void FillRecord(RecordBuffer& buffer, std::int32_t value)
{
    // The bound leaves no partial write at the end, and memcpy stores the value without giving the
    // byte array another type.
    for (size_t i = 0; i + 4 <= sizeof buffer.bytes; i += 4)
        std::memcpy(buffer.bytes + i, &value, 4);
}

// Pointer fields of the records of some messages: null, or valid where the protocol requires
// an object (the device context of CCM_DRAWCHART).
void FixPointers(unsigned message, RecordBuffer& buffer, tvplatform::DeviceContext& dc)
{
    switch (message) {
    // String literals live for the whole program, so the pointer stays good however long the
    // window keeps it.
    case CCM_INSERTITEM: reinterpret_cast<ChartInsertRecord*>(buffer.bytes)->item.text = "Inserted"; break;
    case CCM_GETITEM:
    case CCM_SETITEM: reinterpret_cast<ChartItemRecord*>(buffer.bytes)->text = "Changed"; break;
    case CCM_ADDLINK: {
        // Null label and points beside a box text leave the hostile numbers in the remaining
        // fields as the thing under test.
        auto* link = reinterpret_cast<ChartLinkRecord*>(buffer.bytes);
        link->label = nullptr;
        link->boxText = "Box";
        link->points = nullptr;
        break;
    }
    case CCM_SETLINKS: {
        auto* links = reinterpret_cast<ChartLinkRecord*>(buffer.bytes);
        // The message reads as many records as wParam says, so every record that fits gets its
        // pointers set. Odd ones carry a label and even ones a box text, which covers both kinds
        // in one call.
        for (std::size_t i = 0; i < sizeof buffer.bytes / sizeof(ChartLinkRecord); ++i) {
            links[i].label = i % 2 ? "FS" : nullptr;
            links[i].boxText = i % 2 ? nullptr : "Box";
            links[i].points = nullptr;
        }
        break;
    }
    case CCM_DRAWCHART: reinterpret_cast<ChartDrawRecord*>(buffer.bytes)->dc = &dc; break;
    case CCM_SHIFTROWS: {
        // The counts in the record keep their hostile values while the arrays are null, so the
        // window has to refuse before it reads through them.
        auto* shift = reinterpret_cast<ChartShiftRecord*>(buffer.bytes);
        shift->tops = nullptr;
        shift->newTops = nullptr;
        break;
    }
    case CCM_REPLACEROWBARS: {
        // As with the row shift: hostile counts beside null arrays.
        auto* bars = reinterpret_cast<ChartRowBarsRecord*>(buffer.bytes);
        bars->rows = nullptr;
        bars->bars = nullptr;
        break;
    }
    case CCM_GETITEMSNEAR: reinterpret_cast<ChartItemsNearRecord*>(buffer.bytes)->items = nullptr; break;
    case CCM_SETGRIDSTRETCH:
    case CCM_GETGRIDSIZES:
    case CCM_SETGRIDSIZES: {
        // One record type serves all three messages, so one fix covers them.
        auto* sizes = reinterpret_cast<ChartGridSizesRecord*>(buffer.bytes);
        sizes->rows = nullptr;
        sizes->columns = nullptr;
        break;
    }
    case CCM_PICTURE: {
        // None of the three picture sources is given, so the call has the hostile numbers and
        // nothing to load.
        auto* picture = reinterpret_cast<ChartPictureRecord*>(buffer.bytes);
        picture->bitmap = nullptr;
        picture->stream = nullptr;
        picture->fileName = nullptr;
        break;
    }
    default: break;
    }
}

// The size of one record of the messages that take an array of records counted by wParam; 0 for
// the others.
std::size_t ArrayRecordSize(unsigned message)
{
    // A message that gains an array of records has to be added here, or the test would announce
    // more records than the buffer holds.
    switch (message) {
    case CCM_GETITEMLINKS: return sizeof(ChartItemLinksRecord);
    case CCM_SETITEMVALUES: return sizeof(ChartItemValueRecord);
    case CCM_SETLINKS: return sizeof(ChartLinkRecord);
    case CCM_GETITEMRECTS: return sizeof(ChartItemRectRecord);
    case CCM_PLACEITEMS: return sizeof(ChartItemPlaceRecord);
    default: return 0;
    }
}

// Separates an answer of 0 that is a result from one that is a refusal. For these messages the
// test skips the comparison of fingerprints, because their state may rightly differ after the
// call.
bool ChangesStateWhenAnsweringZero(unsigned message)
{
    // CCM_SETSHOWROOT answers the new flag, the window messages answer 0 after their work.
    return message == CCM_SETSHOWROOT || message < tvplatform::kMsgUser;
}

} // namespace

// Crosses each message with each hostile number and, where a parameter is a pointer or an item,
// with a second variant. For each combination it builds the parameters, skips calls the protocol
// does not allow, sends the message, compares fingerprints if it was refused, and then makes the
// window work and answer again.
TEST(ChartHostileTest, EveryMessageWithHostileParametersLeavesAWorkingWindow)
{
    for (const MessageCase& c : kMessages) {
        for (size_t n = 0; n < std::size(kHostileNumbers); ++n) {
            std::int64_t value = kHostileNumbers[n];
            // Messages that take plain numbers have nothing to vary, so they run once per number.
            bool pointers = c.w == Arg::Record || c.l == Arg::Record || c.w == Arg::Item || c.l == Arg::Item ||
                            c.l == Arg::Handles;
            for (int variant = 0; variant < (pointers ? 2 : 1); ++variant) {
                SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(value) + (variant ? " (null records)" : ""));
                // A new chart for each call keeps the effect of one message out of the next, so
                // the trace names the call that caused a failure.
                HostileChart chart;
                tvplatform::Bitmap target(50, 50);
                tvplatform::DeviceContext dc(target);
                RecordBuffer buffer;
                // The record gets the low 32 bits: 0x100000001 becomes 1 there, while a Number
                // parameter is converted from the full value.
                FillRecord(buffer, static_cast<std::int32_t>(value));
                // Has to follow FillRecord, which overwrites the pointer fields too.
                FixPointers(c.message, buffer, dc);
                // Valid, deleted, unknown and foreign handles next to the special codes. The index
                // moves on with the number, so the 19 numbers pass through all ten entries: number
                // 2 takes the stale handle in the first variant and 0x00FFFF00 in the second.
                const ChartItemHandle items[] = {chart.root,        chart.children[1], chart.stale, 0x00FFFF00u,
                                                 chart.foreign,     CCI_ROOT,          CCI_FIRST,   0,
                                                 chart.calloutItem, 0xFFFFFFFFu};
                // The second variant mixes a good handle with a deleted one, to see that the
                // message does not act on the first before it rejects the second.
                ChartItemHandle handles[2] = {chart.children[0], variant ? chart.stale : chart.children[2]};
                // Turns a parameter kind into its value for this round. Captured by reference, so
                // it sees the current number, variant and buffer.
                auto argument = [&](Arg arg) -> std::intptr_t {
                    switch (arg) {
                    case Arg::Number: return static_cast<std::intptr_t>(value);
                    case Arg::Item: return items[(n + static_cast<size_t>(variant)) % std::size(items)];
                    case Arg::Record: return variant ? 0 : reinterpret_cast<std::intptr_t>(buffer.bytes);
                    case Arg::Handles: return reinterpret_cast<std::intptr_t>(handles);
                    default: return 0;
                    }
                };
                WParam w = static_cast<WParam>(argument(c.w));
                LParam l = argument(c.l);
                // The array holds two handles. Negative counts are still sent, because the window
                // can and must recognise those itself.
                if ((c.message == CCM_SHOWONLY || c.message == CCM_COUNTREMEASURED || c.message == CCM_REMOVEITEMLINKS ||
                     c.message == CCM_MEASUREITEMS) &&
                    value > 2)
                    continue;  // a count past the caller's array is the caller's fault
                // The test for a value above 0 comes before the unsigned cast, which would turn -1
                // into a huge count and skip it. With a null array the count is sent as it is,
                // since the window can see that there is nothing to read.
                if (const std::size_t size = ArrayRecordSize(c.message);
                    size > 0 && variant == 0 && value > 0 && static_cast<std::uint64_t>(value) > sizeof buffer.bytes / size)
                    continue;  // a count past the caller's array is the caller's fault
                // Without this an item handle such as 0x00FFFF00 would be passed where the window
                // expects a pointer to a device context.
                if (c.message == CCM_UPDATE && ((w & CCU_PREPAREFONTS) || ((w & CCU_MEASUREALLDC) && !(w & CCU_RELAYOUT))))
                    l = variant ? 0 : reinterpret_cast<LParam>(&dc);  // lParam is then a device context
                // Taken after the chart is complete and right before the message, so that any
                // difference comes from the message alone.
                std::string before = chart.Fingerprint();
                LResult answer = chart.Send(c.message, w, l);
                const vandrel::ChartMessageEntry* entry = vandrel::FindChartMessage(c.message);
                ASSERT_NE(entry, nullptr);
                // Messages have their own failure value, so the answer is compared with the table
                // entry and not with 0. A query whose proper answer equals that value is compared
                // too, which does no harm because it changes nothing.
                if (answer == entry->failure && !ChangesStateWhenAnsweringZero(c.message)) {
                    EXPECT_EQ(chart.Fingerprint(), before) << "a refused message changed the window";
                }
                // Runs on the state the message left behind, so it has to come before
                // ExpectStillAnswers deletes the tree.
                chart.Exercise();
                chart.ExpectStillAnswers();
            }
        }
    }
}

// Each case must be refused with 0 and leave the fingerprint as it was. All cases share one chart,
// which works because a refused message changes nothing; a failing case can therefore disturb
// those after it.
TEST(ChartHostileTest, RefusedParametersAnswerZeroAndChangeNothing)
{
    HostileChart chart;
    std::vector<ChartItemHandle> two{chart.children[0], chart.children[1]};
    // children[0] has a link: a refused removal must not take it away before it meets the rest.
    const ChartItemHandle linkedAndStale[] = {chart.children[0], chart.stale};
    // The handle 0 stands for no item, a different reason for refusal than a deleted one.
    const ChartItemHandle linkedAndNone[] = {chart.children[0], 0};
    ChartItemLinksRecord itemLinks;
    itemLinks.item = chart.children[0];
    // A refused batch of values must not give the first item its value before it meets the rest.
    const ChartItemValueRecord valueAndStale[] = {{chart.children[0], 77}, {chart.stale, 78}};
    const ChartItemValueRecord valueAndNone[] = {{chart.children[0], 77}, {0, 78}};
    // The product is 10,000,000,000 cells, more than 32 bits can hold, so a limit check must not
    // multiply in a 32-bit int.
    ChartGridRecord hugeGrid;
    hugeGrid.rows = 100000;
    hugeGrid.columns = 100000;
    ChartGridRecord wideGrid;
    wideGrid.rows = 1;
    // One row makes the cell count equal to the column count, exactly one above the limit.
    wideGrid.columns = kChartMaxGridCells + 1;
    ChartItemRecord farStyle;
    // The text flag is set beside the bad style so that a partial change would show: if the text
    // were stored before the style is checked, the fingerprint would differ.
    farStyle.mask = CCIF_STYLE | CCIF_TEXT;
    farStyle.item = chart.children[0];
    farStyle.style = 2000000000;
    farStyle.text = "Changed";
    ChartInsertRecord farInsert;
    farInsert.parent = chart.root;
    // The same record reused for an insertion, where a refusal must leave no new item in the tree.
    farInsert.item = farStyle;
    ChartGridSizesRecord stretch;
    // Only the count is set, so the refusal has to come from the limit.
    stretch.rowCount = kChartMaxGridCells + 1;
    struct Case
    {
        const char* name;
        unsigned message;
        WParam w;
        LParam l;
    };
    const Case cases[] = {
        {"relayout around an anchor the window never issued", CCM_UPDATE, CCU_RELAYOUT, 0x00ABCDEF},
        {"relayout around a deleted item", CCM_UPDATE, CCU_RELAYOUT, static_cast<LParam>(chart.stale)},
        {"measure an item the window never issued", CCM_UPDATE, CCU_MEASUREITEM | CCU_MEASUREALLDC, 0x00ABCDEF},
        {"show only with a negative count", CCM_SHOWONLY, static_cast<WParam>(-1), reinterpret_cast<LParam>(two.data())},
        {"show only with INT_MIN items", CCM_SHOWONLY, static_cast<WParam>(static_cast<std::intptr_t>(INT_MIN)),
         reinterpret_cast<LParam>(two.data())},
        {"orientation 9", CCM_SETORIENTATION, 9, 0},
        {"orientation 4", CCM_SETORIENTATION, 4, 0},
        {"orientation -1", CCM_SETORIENTATION, static_cast<WParam>(-1), 0},
        {"a billion box styles", CCM_SELECTBOXSTYLE, 1000000000, 0},
        {"one box style past the limit", CCM_SELECTBOXSTYLE, kChartMaxBoxStyles + 1, 0},
        {"a grid for style 1e9", CCM_SETSTYLEGRID, 1000000000, reinterpret_cast<LParam>(&wideGrid)},
        {"a grid of 100,000 x 100,000 cells", CCM_SETSTYLEGRID, 0, reinterpret_cast<LParam>(&hugeGrid)},
        {"a grid one cell past the limit", CCM_SETSTYLEGRID, 0, reinterpret_cast<LParam>(&wideGrid)},
        {"a billion fonts", CCM_SETFONTCOUNT, 1000000000, 5},
        {"an item style index of 2e9", CCM_SETITEM, 0, reinterpret_cast<LParam>(&farStyle)},
        {"an inserted item with style index 2e9", CCM_INSERTITEM, 0, reinterpret_cast<LParam>(&farInsert)},
        {"stretch flags for more rows than a grid holds", CCM_SETGRIDSTRETCH, 0, reinterpret_cast<LParam>(&stretch)},
        {"a border of a deleted item", CCM_SETITEMBORDER, chart.stale, 0},
        {"links of a negative count of items", CCM_REMOVEITEMLINKS, static_cast<WParam>(-1),
         reinterpret_cast<LParam>(two.data())},
        {"links of items past a null array", CCM_REMOVEITEMLINKS, 2, 0},
        {"links of a linked item and a deleted one", CCM_REMOVEITEMLINKS, 2, reinterpret_cast<LParam>(linkedAndStale)},
        {"links of a linked item and no item", CCM_REMOVEITEMLINKS, 2, reinterpret_cast<LParam>(linkedAndNone)},
        {"measure a negative count of items", CCM_MEASUREITEMS, static_cast<WParam>(-1),
         reinterpret_cast<LParam>(two.data())},
        {"measure items past a null array", CCM_MEASUREITEMS, 2, 0},
        {"links of a negative count of items", CCM_GETITEMLINKS, static_cast<WParam>(-1),
         reinterpret_cast<LParam>(&itemLinks)},
        {"links of items past a null array", CCM_GETITEMLINKS, 2, 0},
        {"values of a negative count of items", CCM_SETITEMVALUES, static_cast<WParam>(-1),
         reinterpret_cast<LParam>(valueAndStale)},
        {"values past a null array", CCM_SETITEMVALUES, 2, 0},
        {"values of an item and a deleted one", CCM_SETITEMVALUES, 2, reinterpret_cast<LParam>(valueAndStale)},
        {"values of an item and no item", CCM_SETITEMVALUES, 2, reinterpret_cast<LParam>(valueAndNone)},
        {"measure an item and a deleted one", CCM_MEASUREITEMS, 2, reinterpret_cast<LParam>(linkedAndStale)},
        {"measure an item and no item", CCM_MEASUREITEMS, 2, reinterpret_cast<LParam>(linkedAndNone)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a change made by one case is reported once and not again
        // for the rest.
        std::string before = chart.Fingerprint();
        EXPECT_EQ(chart.Send(c.message, c.w, c.l), 0);
        EXPECT_EQ(chart.Fingerprint(), before);
    }
}

// The counterpart of the refusals: the largest values allowed have to be accepted, so that a limit
// cannot be tightened by one unnoticed.
TEST(ChartHostileTest, CountsAndIndicesUpToTheLimitsAreTaken)
{
    HostileChart chart;
    // The highest orientation; 4 is among the refused values above.
    EXPECT_EQ(chart.Send(CCM_SETORIENTATION, 3, 0), 1);
    EXPECT_EQ(chart.Send(CCM_GETORIENTATION, 0, 0), 3);
    EXPECT_EQ(chart.Send(CCM_SETFONTCOUNT, kChartMaxFonts, 0), 1);
    EXPECT_EQ(chart.Window().m_styles.FontCount(), kChartMaxFonts);
    // An index past the end grows the box-style table, up to the last index allowed.
    ChartCellRecord cell;
    // Indexes start at 0, so the last one is the limit less one. Writing to it makes the table
    // exactly as long as the limit.
    EXPECT_EQ(chart.Send(CCM_SETCELLFORMAT, kChartMaxBoxStyles - 1, &cell), 1);
    EXPECT_EQ(chart.Window().m_styles.BoxStyleCount(), kChartMaxBoxStyles);
    // One index further would need one style more than allowed, so the answer is 0.
    EXPECT_EQ(chart.Send(CCM_SETCELLFORMAT, kChartMaxBoxStyles, &cell), 0);
    ChartGridRecord grid;
    grid.rows = 255;
    grid.columns = 257;  // 65,535 cells
    // 255 times 257 is 65,535, the limit for one grid, reached with neither side being extreme.
    EXPECT_EQ(chart.Send(CCM_SETSTYLEGRID, 1, &grid), 1);
    EXPECT_EQ(chart.Window().m_styles.GetBoxStyle(1).CellCount(), kChartMaxGridCells);
    ChartItemRecord record;
    record.mask = CCIF_STYLE;
    record.item = chart.children[0];
    // The table already reaches this index through the cell format sent above.
    record.style = kChartMaxBoxStyles - 1;
    EXPECT_EQ(chart.Send(CCM_SETITEM, 0, &record), 1);
}

// Each grid is within the limit for one style, but the cells of all styles count together. The
// message answers 1 or 0, so the sum is the number of grids taken.
TEST(ChartHostileTest, AllBoxStylesTogetherStayWithinTheirCellLimit)
{
    HostileChart chart;
    ChartGridRecord grid;
    grid.rows = 255;
    grid.columns = 257;
    int taken = 0;
    for (int style = 0; style < 40; ++style)
        taken += static_cast<int>(chart.Send(CCM_SETSTYLEGRID, static_cast<WParam>(style), &grid));
    // The loop of 40 has to stay longer than this quotient, or the shared limit would not be
    // reached.
    EXPECT_EQ(taken, kChartMaxStyleCells / kChartMaxGridCells);
}

// Calls AnswerChartMessage with handmade entries whose handlers throw, and checks that the
// exception ends there, gets logged and turns into the entry's failure value.
TEST(ChartHostileTest, AnExceptionInAHandlerIsLoggedAndAnswersTheFailureValue)
{
    HostileChart chart;
    struct Case
    {
        const char* name;
        vandrel::ChartMessageHandler handler;
        LResult failure;
        const char* logged;
    };
    // The failure value -1 in the second case shows that the answer comes from the entry and is
    // not a fixed 0. The third throws an int, which has no message text, so only a general word is
    // expected in the log.
    const Case cases[] = {
        {"out of memory", [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { throw std::bad_alloc(); }, 0,
         "std::bad_alloc"},
        {"a runtime error", [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { throw std::runtime_error("broken"); },
         -1, "broken"},
        {"not an exception class", [](CVandrelWnd&, unsigned, WParam, LParam) -> LResult { throw 7; }, 0, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the text of an earlier exception cannot satisfy a later
        // check.
        tvtest::LogCapture log;
        vandrel::ChartMessageEntry entry(CCM_GETBARRECT, vandrel::ChartPart::View, c.handler, c.failure);
        EXPECT_EQ(vandrel::AnswerChartMessage(entry, chart.Window(), CCM_GETBARRECT, 0, 0), c.failure);
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    }
}

// The area holds 200,000,000 periods but only 100 pixel columns. Painting band by band would take
// far too long, so the time limit checks that the work does not grow with the number of periods.
TEST(ChartHostileTest, APeriodOfOneUnitOverAHugeAreaPaintsAtOnce)
{
    HostileChart chart;
    ChartBackgroundRegionRecord region;
    region.color = 0x0000FF;
    // The band is as long as its period, so the bands join into a solid area and any pixel must
    // have the colour.
    region.end = 1;
    region.period = 1;
    chart.Send(CCM_ADDBKREGION, 0, &region);
    tvplatform::Bitmap picture(100, 20);
    picture.Fill(0xFFFFFF);
    tvplatform::DeviceContext dc(picture);
    dc.SetMapMode(tvplatform::MapMode::Anisotropic);
    dc.SetWindowOrg(-100000000, 0);
    // 200,000,000 units across 100 pixels make 2,000,000 units per pixel, so a single band is far
    // narrower than a pixel.
    dc.SetWindowExt(200000000, 1000);
    dc.SetViewportExt(100, 20);
    ChartDrawRecord draw;
    draw.dc = &dc;
    draw.rect = ChartRect{-100000000, 0, 100000000, 1000};
    // A steady clock is not affected when the system time is changed during the test.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(chart.Send(CCM_DRAWCHART, 0, &draw), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Pixel 10 stands for x = -100,000,000 + 10 * 2,000,000 = -80,000,000, deep in the negative
    // half. The new region also has to cover the grey one that HostileChart added first.
    EXPECT_EQ(picture.PixelAt(10, 10), 0x0000FFu);
}

// A handle that outlives its window must be harmless: each message sent to it answers 0, including
// those that have another failure value while the window exists.
TEST(ChartHostileTest, ADestroyedWindowAnswersZero)
{
    // Declared outside the block because the handle is used after the window and the chart are
    // gone.
    tvplatform::WindowHandle window = 0;
    {
        // Its constructor calls VandrelEntry before windows of the chart class are created, so it
        // comes before the window made here.
        HostileChart chart;
        window = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 9, 100, 100);
        ASSERT_TRUE(tvplatform::DestroyWindowHandle(window));
    }
    for (const MessageCase& c : kMessages) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tvplatform::SendWindowMessage(window, c.message, 1, 0), 0);
    }
}
