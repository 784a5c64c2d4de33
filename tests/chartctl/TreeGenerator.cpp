/*
 * Fills a chart window with random trees by sending it protocol messages, and separately hangs
 * ready-placed items into a tree without any window. Build inserts an item, draws its layout
 * values from the caller's random generator, lets the options adjust them and sends them in one
 * record. The tree follows from the sequence of draws, so adding or moving a draw changes
 * everything after it for the same seed. DefineBoxStyles belongs before a varied Build, whose
 * items use styles 1 and 2.
 */
#include "TreeGenerator.h"

#include <string>

void TreeGenerator::DefineBoxStyles()
{
    // Two fonts have to exist before font 1 is set, because CStyleSet::SetFont applies an index
    // past the end to font 0.
    tvplatform::SendWindowMessage(m_chart, CCM_SETFONTCOUNT, 2, 0);
    ChartLogFont bold;
    bold.height = -14;
    bold.weight = 700;
    Send(CCM_SETFONT, 1, &bold);
    // The number is a count of styles, so 3 provides indexes 0 to 2.
    tvplatform::SendWindowMessage(m_chart, CCM_SELECTBOXSTYLE, 3, 0);
    ChartGridRecord twoRows{2, 1, {0, 0, 0, 1}, 0};
    Send(CCM_SETSTYLEGRID, 1, &twoRows);
    ChartCellRecord cell;
    cell.partNumber = 0;
    cell.fontIndex = 1;
    cell.marginLeft = cell.marginRight = 90;
    cell.marginTop = cell.marginBottom = 45;
    Send(CCM_SETCELLFORMAT, 1, &cell);
    // The record is reused, so the second row keeps the margins of the first and differs in part
    // and font.
    cell.row = 1;
    cell.partNumber = 1;
    cell.fontIndex = 0;
    Send(CCM_SETCELLFORMAT, 1, &cell);
    ChartGridRecord labels{1, 3, {1, 0, 1, 0}, 0};
    Send(CCM_SETSTYLEGRID, 2, &labels);
    for (int column = 0; column < 3; ++column) {
        ChartCellRecord part;
        part.column = column;
        part.partNumber = column == 1 ? 0 : 1;
        part.horzAlign = column == 0 ? 2 : 0;
        part.marginLeft = part.marginRight = 40;
        part.marginTop = part.marginBottom = 20;
        Send(CCM_SETCELLFORMAT, 2, &part);
    }
}

ChartItemHandle TreeGenerator::Insert(ChartItemHandle parent, const char* text)
{
    ChartInsertRecord record;
    record.parent = parent;
    record.insertAfter = CCI_LAST;
    record.item.mask = CCIF_TEXT;
    record.item.text = text;
    return static_cast<ChartItemHandle>(
        tvplatform::SendWindowMessage(m_chart, CCM_INSERTITEM, 0, reinterpret_cast<tvplatform::LParam>(&record)));
}

std::vector<ChartItemHandle> TreeGenerator::Build(std::mt19937& rng, int count, const TreeOptions& options)
{
    // The root is inserted whatever the count is, so a count of 0 or 1 gives just the root.
    std::vector<ChartItemHandle> items{Insert(CCI_ROOT, "Root\tR")};
    for (int i = 1; i < count; ++i) {
        bool underRoot = options.rootShare > 0 && rng() % static_cast<unsigned>(options.rootShare) == 0;
        // Parents come from items already inserted, so the handle is valid and no cycle can arise.
        ChartItemHandle parent = underRoot ? items.front() : items[rng() % items.size()];
        std::string text = "Task " + std::to_string(i) + std::string(rng() % 12, 'x') + "\tlabel " +
                           std::string(rng() % 8, 'y');
        if (options.uniform)
            text = rng() % 3 ? "Task\tT" : "Task\nTask\tT";
        ChartItemHandle h = Insert(parent, text.c_str());
        ChartItemRecord r;
        r.item = h;
        r.mask = CCIF_PALIGN | CCIF_CALIGN | CCIF_BEFORE | CCIF_DROP | CCIF_STEM | CCIF_LISTMODE | CCIF_STAGGER;
        // In the plain case the stem stays below 150 and the drop is at least 200, so a stem is
        // shorter than its drop.
        r.palign = static_cast<int>(rng() % 3);
        r.calign = static_cast<int>(rng() % 7);
        r.before = static_cast<int>(rng() % 400);
        r.drop = 200 + static_cast<int>(rng() % 400);
        r.stem = static_cast<int>(rng() % 150);
        // Drawn even when list modes are off, so that this option does not shift the later draws.
        // Modes 1 to 3 reach about half the items, those with choice 2 or 3.
        int listChoice = static_cast<int>(rng() % 4);
        if (options.listModes == 4)
            r.listmode = listChoice;
        else if (options.listModes > 0 && listChoice >= 2)
            r.listmode = options.listModes;
        r.stagger = rng() % 4 == 0;
        if (options.varied)
            Vary(rng, r, h);
        // Runs after Vary, so it replaces a negative stem set there. StretchOutOfRange comes last
        // so that its extreme values survive.
        if (options.uniform) {
            r.before = rng() % 2 ? 180 : 0;
            r.drop = 360;
            r.stem = 180;
        }
        if (options.outOfRange)
            StretchOutOfRange(rng, r);
        Send(CCM_SETITEM, 0, &r);
        items.push_back(h);
    }
    return items;
}

void TreeGenerator::Vary(std::mt19937& rng, ChartItemRecord& r, ChartItemHandle h)
{
    r.mask |= CCIF_STYLE | CCIF_POSCATEGORY | CCIF_ADJUST | CCIF_CONIN | CCIF_CONOUT | CCIF_CONALIGN;
    r.style = static_cast<int>(rng() % 3);
    int category = static_cast<int>(rng() % 8);
    // Of eight equally likely values, five give category 0, two give 1 and one gives 2.
    r.poscategory = category < 5 ? 0 : category < 7 ? 1 : 2;
    r.adjust = static_cast<int>(rng() % 5) * 60;
    r.conin = static_cast<int>(rng() % 5);
    r.conout = rng() % 2 ? r.conin : static_cast<int>(rng() % 5);
    r.conalign = rng() % 4 == 0;
    if (rng() % 5 == 0)
        r.stem = -static_cast<int>(rng() % 80);  // a share of the drop
    if (rng() % 3 == 0) {
        ChartBorderRecord border;
        border.mask = CCBF_SHAPE | CCBF_WIDTH | CCBF_SHADOWDEPTH | CCBF_SHADOWDIR;
        border.shape = static_cast<int>(rng() % 5);
        border.width = 20 + static_cast<int>(rng() % 60);
        border.shadowDepth = static_cast<int>(rng() % 120);
        border.shadowDirection = static_cast<int>(rng() % 8);
        // The border has its own message, so it goes out at once, before Build sends the item
        // record.
        Send(CCM_SETITEMBORDER, h, &border);
    }
}

void TreeGenerator::StretchOutOfRange(std::mt19937& rng, ChartItemRecord& r)
{
    // Values a caller may send that turn bands inside out or let branches overlap.
    if (rng() % 6 == 0)
        r.before = -static_cast<int>(rng() % 300);
    if (rng() % 6 == 0)
        r.stem = 300 + static_cast<int>(rng() % 900);
    if (rng() % 8 == 0)
        r.drop = -static_cast<int>(rng() % 300);
    if (rng() % 6 == 0) {
        // Build's own mask leaves adjust out, so the flag has to be added for the value to count.
        r.mask |= CCIF_ADJUST;
        r.adjust = -static_cast<int>(rng() % 400);
    }
    if (rng() % 10 == 0)
        r.calign = 6;
    if (rng() % 10 == 0)
        r.palign = 3 + static_cast<int>(rng() % 2);
}

vandrel::CTreeItem* PlaceItem(vandrel::CTreeItem* parent, tvplatform::RectI box)
{
    auto* item = new vandrel::CTreeItem();
    vandrel::CTreeItem::InsertLast(parent, item);
    item->m_boxRect = item->m_innerRect = item->m_boundsRect = item->m_branchRect = item->m_bandRect = box;
    item->m_inPoint = item->m_outPoint = tvplatform::PointI{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    item->m_before = 100;
    item->SetExpanded(true);
    // Only the direct parent grows, and only if it has a parent itself, so the top item keeps its
    // branch rectangle.
    if (parent->m_parent)
        parent->m_branchRect = tvplatform::UnionRects(parent->m_branchRect, box);
    return item;
}
