/*
 * Keeps the header cells of the group levels, works out the header text of a group, and reads and
 * writes the "group" element. Cells are tied to levels by position alone: WriteXml puts them out
 * from level 0 up, and OnStartElement fills them in the same order with m_cellCount as its cursor.
 * OnBegin must run first, as it sets that cursor back. The settings of older files are read here
 * but not written.
 */
#include "viewstyles/GroupStyle.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkChartFileReading.h"
#include "viewstyles/NetworkGroup.h"
#include "viewstyles/ViewXmlReaders.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr const char* kGroupByWords[] = {"outline", "fields"};
constexpr const char* kOrderWords[] = {"ascending", "descending", "use"};
// A group with this id skips the field-group branch of GetGroupHeaderText, so it ends with its
// stored name when no task row matches.
constexpr int kMilestonesGroup = -3;
constexpr int kCodedNameFormat = 0x428;

// Defaults of a level's header cell, which differ from those of a reset cell. OnStartElement
// therefore calls the cell's own Reset and not this function.
void ResetLevelCell(CCellStyle& cell)
{
    cell.Reset();
    cell.m_halign = 0;
    cell.m_leftPadding = 180;
    cell.m_topPadding = 0;
    cell.m_bottomPadding = 0;
    cell.m_bkcolor = 0xE0FFFF;
    cell.m_topBorder.style = 0;
    cell.m_bottomBorder.style = 0;
}

} // namespace

CGroupStyle::CGroupStyle() { ResetDefaults(); }

CGroupStyle::CGroupStyle(const CGroupStyle& other) : CStyleXmlObject()
{
    ResetDefaults();
    CopyFrom(&other);
}

CGroupStyle::~CGroupStyle() = default;

CGroupStyle& CGroupStyle::operator=(const CGroupStyle& other)
{
    // Self-assignment is not filtered here. It reaches CopyFrom, which writes the assertion line
    // and leaves the object as it was.
    Assign(&other);
    return *this;
}

void CGroupStyle::Assign(const CGroupStyle* source) { CopyFrom(source); }

void CGroupStyle::ResetDefaults()
{
    m_show = true;
    m_groupby = 0;
    m_nameformat = 0;
    m_obscure = false;
    m_hideempty = false;
    m_milestones = false;
    m_nullnames.fill("none");
    m_orders.fill(0);
    m_fields = {FID_RESOURCE_NAMES, FID_BLANK, FID_BLANK};
    for (CCellStyle& cell : m_levelCells)
        ResetLevelCell(cell);
    m_cellCount = 0;
}

// The count of cells read is not copied, since it belongs to a read in progress on one object.
void CGroupStyle::CopyFrom(const CGroupStyle* source)
{
    if (!TV_CHECK_IN("NetworkViewStyle", source != nullptr && source != this))
        return;
    try {
        m_show = source->m_show;
        m_groupby = source->m_groupby;
        m_nameformat = source->m_nameformat;
        m_obscure = source->m_obscure;
        m_hideempty = source->m_hideempty;
        m_milestones = source->m_milestones;
        m_nullnames = source->m_nullnames;
        m_orders = source->m_orders;
        m_fields = source->m_fields;
        for (std::size_t level = 0; level < m_levelCells.size(); ++level)
            m_levelCells[level].CopyFrom(&source->m_levelCells[level]);
    } catch (const std::bad_alloc&) {
        // Memory ran out partway, so the style takes its defaults and does not stay half copied.
        ResetDefaults();
    }
}

CCellStyle& CGroupStyle::GetLevelCellStyle(int level)
{
    // Level 12 gives the cell of level 9 and level -1 that of level 0. The result refers to the
    // member itself, so changes made through it change this style.
    return m_levelCells[static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

std::string CGroupStyle::GetGroupHeaderText(const CGroup& group, const CChartDocument& document, bool codedNames) const
{
    if (m_groupby == 1 && group.id != kMilestonesGroup) {
        // The level is checked before it is used as an index, as there are just three blank-value
        // labels. An unnamed group of level 5 gets its empty name back.
        if (!group.name.empty() || group.level < 0 || group.level > 2)
            return group.name;
        return m_nullnames[static_cast<std::size_t>(group.level)];
    }
    // Here the group's id is taken as the key of its summary task.
    const int row = document.GetRecords().FindRowOfTaskKey(static_cast<TaskKey>(group.id));
    if (row < 0)
        return group.name;
    return document.GetRowFieldText(row, FID_NAME, codedNames ? kCodedNameFormat : m_nameformat);
}

void CGroupStyle::WriteXml(CXMLOutputStream& stream, bool allValues) const
{
    stream.BeginElement("group");
    if (allValues || !m_show)
        stream.WriteBoolAttribute("show", m_show);
    if (allValues || m_obscure)
        stream.WriteBoolAttribute("obscure", m_obscure);
    if (allValues || m_nameformat != 0)
        stream.WriteIntAttribute("nameformat", m_nameformat);
    stream.CloseStartTag();
    // The cells carry no level number, so the order of this loop is what tells the reader which
    // level each belongs to.
    for (const CCellStyle& cell : m_levelCells)
        cell.WriteXml(stream, nullptr, 1, 1, 0, allValues);
    stream.EndElement("group");
}

void CGroupStyle::OnBegin(CXMLInputStream& input)
{
    // Without this, a second read into the same object would go on after the cells of the first.
    m_cellCount = 0;
    BeginOwnElement(input);
    // This has to come before the "show" attribute is read, so that a value in the file still wins
    // over it.
    if (IsReadingNetworkChartFile())
        m_show = false;
    input.GetBoolAttribute("show", m_show);
    input.GetBoolAttribute("obscure", m_obscure);
    input.GetBoolAttribute("hideempty", m_hideempty);
    input.GetBoolAttribute("milestones", m_milestones);
    stylexml::ReadKeyword(input, "groupby", kGroupByWords, m_groupby);
    ReadDecimalAttribute(input, "nameformat", m_nameformat, INT_MIN, INT_MAX);
    // Reads "field0", "nullname0" and "order0", then the same for 1 and 2.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        ReadFieldAttribute(input, "field" + index, m_fields[i]);
        input.GetStringAttribute("nullname" + index, m_nullnames[i]);
        stylexml::ReadKeyword(input, "order" + index, kOrderWords, m_orders[i]);
    }
}

int CGroupStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (!IsDirectChild(input) || name != "cell")
        return 0;
    // Cells after the tenth are ignored. With fewer in the file, say two, levels 2 to 9 keep the
    // cells they had.
    if (m_cellCount < kLevelCount) {
        // A cell is written as its differences from a reset cell, so it is read over one: read
        // over the level's own defaults, a value that a reset cell shares and the level default
        // does not (a bottom padding of 1 pt, a white fill) would be lost on every save.
        CCellStyle& cell = m_levelCells[static_cast<std::size_t>(m_cellCount)];
        cell.Reset();
        cell.OnBegin(input);
    }
    // The count stops at 11, one past the last level, so it can't grow without end on a long file.
    if (m_cellCount <= kLevelCount)
        ++m_cellCount;
    return 0;
}
