/*
 * Fills a record on the stack and passes its address to the chart window in a message, whose
 * answer is returned. The mask of each record names the fields that were filled in, so a field set
 * without its flag is not announced to the chart. The address is valid just for the length of the
 * call, so these messages have to be sent and cannot be posted.
 */
#include "styles/ChartItemCalls.h"

namespace chartitem {

namespace {

// The item handle travels inside the record, which is why wParam is 0; callers set it along with
// the mask.
tvplatform::LResult SetItem(tvplatform::WindowHandle chart, ChartItemRecord& record)
{
    return tvplatform::SendWindowMessage(chart, CCM_SETITEM, 0, reinterpret_cast<tvplatform::LParam>(&record));
}

} // namespace

ChartItemHandle InsertItem(tvplatform::WindowHandle chart, const char* text, std::int32_t userValue,
                           ChartItemHandle parent, int boxStyle, int progress1, int progress2, int category,
                           ChartItemHandle insertAfter)
{
    ChartInsertRecord insert;
    insert.parent = parent;
    insert.insertAfter = insertAfter;
    // Six flags for the six values set below. The parent and the sibling belong to the outer
    // insert record and have no flag here.
    insert.item.mask = CCIF_TEXT | CCIF_PARAM | CCIF_STYLE | CCIF_PROGRESS1 | CCIF_PROGRESS2 | CCIF_POSCATEGORY;
    insert.item.text = text;
    insert.item.lParam = userValue;
    insert.item.style = boxStyle;
    insert.item.progress1 = progress1;
    insert.item.progress2 = progress2;
    insert.item.poscategory = category;
    return static_cast<ChartItemHandle>(
        tvplatform::SendWindowMessage(chart, CCM_INSERTITEM, 0, reinterpret_cast<tvplatform::LParam>(&insert)));
}

tvplatform::LResult SetItemSizeGroups(tvplatform::WindowHandle chart, ChartItemHandle item, int heightGroup,
                                      int widthGroup)
{
    ChartItemRecord record;
    // Both groups go out together, so a caller that wants to change one has to pass the present
    // value of the other.
    record.mask = CCIF_HTGRP | CCIF_WDGRP;
    record.item = item;
    record.htgrp = heightGroup;
    record.wdgrp = widthGroup;
    return SetItem(chart, record);
}

tvplatform::LResult SetItemListMode(tvplatform::WindowHandle chart, ChartItemHandle item, int mode)
{
    ChartItemRecord record;
    record.mask = CCIF_LISTMODE;
    record.item = item;
    record.listmode = mode;
    return SetItem(chart, record);
}

} // namespace chartitem
