/*
 * Turns the id of an override entry into a chart item by way of the project's records. The
 * inherited element handlers call MapIdToItem at an entry's start and later send the styles to the
 * item it returns. Tasks that lead to no item are collected as missing, and box arrangements are
 * gathered in two parallel lists for the owner to read after the parse.
 */
#include "styles/ProjectStyleDifference.h"

#include "records/ProjectRecords.h"
#include "styles/StyleKeywords.h"
#include "styles/StyleXmlObject.h"

CProjectStyleDifference::CProjectStyleDifference(tvplatform::WindowHandle chart, const CProjectRecords& records,
                                                 std::string_view container, std::string_view entry,
                                                 std::string_view idAttribute)
    : CStyleDifference(chart, container, entry, idAttribute), m_records(records)
{
}

CProjectStyleDifference::~CProjectStyleDifference() = default;

ChartItemHandle CProjectStyleDifference::ItemOfTask(TaskKey key)
{
    const int row = m_records.FindRowOfTaskKey(key);
    // A negative row means the key is unknown. A row whose data word is 0 is handled the same way,
    // so both cases end up among the missing ids.
    const ChartItemHandle item = row >= 0 ? static_cast<ChartItemHandle>(m_records.GetRowData(row)) : 0;
    if (item == 0)
        AddMissingId(key);
    return item;
}

ChartItemHandle CProjectStyleDifference::MapIdToItem(CXMLInputStream& input)
{
    TaskKey key = 0;
    // Without a usable id there is no key to note, so the entry's arrangement is skipped as well.
    if (!ReadId(input, key))
        return 0;
    const ChartItemHandle item = ItemOfTask(key);
    int arrangement = -1;
    if (stylexml::ReadKeyword(input, "arrange", stylekw::kArrangements, arrangement)) {
        // Both lists grow together, which keeps their indices paired: "listall" on task 7 adds 7
        // here and 2 below. A task with two such entries is listed twice.
        m_arrangeIds.push_back(key);
        m_arrangeIndices.push_back(arrangement);
    }
    return item;
}
