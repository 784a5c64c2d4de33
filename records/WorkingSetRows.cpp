/*
 * Holds rows as a list of record pointers with a parallel list of levels, plus extra entries that
 * attach data to some rows by row number. Methods that change rows, entries or shown keys call
 * RowsChanged, which only marks the look-up tables stale; the next look-up by row or key rebuilds
 * them. Outline questions such as parent or sibling are answered by scanning the levels, without
 * those tables. The grouping methods read the group fields, and the roll-up marks sort the entries
 * into lists that can be joined.
 */
#include "records/WorkingSetRows.h"

#include "records/TaskData.h"
#include "values/ProjectLocale.h"

#include <algorithm>

CWorkingSetRows::CWorkingSetRows() = default;
CWorkingSetRows::~CWorkingSetRows() = default;

// The working set owns the record from here on. The returned pointer stays valid while the list of
// records grows, until Clear or RemoveRows drops the record. Adopting shows nothing by itself:
// AppendRow or InsertRows has to be given the pointer.
CTaskData* CWorkingSetRows::AdoptGroupRecord(std::unique_ptr<CTaskData> record)
{
    return m_groupRecords.emplace_back(std::move(record)).get();
}

void CWorkingSetRows::Clear()
{
    m_rowTasks.clear();
    m_rowLevels.clear();
    m_extraRows.clear();
    m_groupRecords.clear();
    m_groupFields.clear();
    m_ownsRows = false;
    m_outlineField = 102;
    m_flagGroupField = FID_BLANK;
    m_flagGroupKey = 0;
    m_rollupMarkEntries.clear();
    RowsChanged();
}

// ---- Building the rows -------------------------------------------------------------------------

int CWorkingSetRows::AppendRow(CTaskData* record, int level)
{
    m_rowTasks.push_back(record);
    m_rowLevels.push_back(static_cast<std::uint16_t>(std::max(level, 0)));
    RowsChanged();
    return Count() - 1;
}

// RowsChanged is not needed here: the look-up tables hold keys and entries, not levels.
void CWorkingSetRows::SetLevel(int row, int level)
{
    if (row >= 0 && row < static_cast<int>(m_rowLevels.size()))
        m_rowLevels[static_cast<std::size_t>(row)] = static_cast<std::uint16_t>(std::max(level, 0));
}

// The order names, for each new place, the old row that goes there, and must be a full
// permutation. Rows are gathered in copies, so a bad order returns with nothing changed. With rows
// a b c, the order 2, 0, 1 gives c a b and newIndex 1, 2, 0, which sends an entry on row 2 to row
// 0.
void CWorkingSetRows::ReorderRows(const std::vector<int>& order)
{
    const int count = Count();
    if (static_cast<int>(order.size()) != count)
        return;
    std::vector<CTaskData*> rows;
    std::vector<std::uint16_t> levels;
    std::vector<int> newIndex(static_cast<std::size_t>(count), -1);
    rows.reserve(order.size());
    levels.reserve(order.size());
    for (const int row : order) {
        if (row < 0 || row >= count || newIndex[static_cast<std::size_t>(row)] >= 0)
            return;
        newIndex[static_cast<std::size_t>(row)] = static_cast<int>(rows.size());
        rows.push_back(m_rowTasks[static_cast<std::size_t>(row)]);
        levels.push_back(m_rowLevels[static_cast<std::size_t>(row)]);
    }
    m_rowTasks = std::move(rows);
    m_rowLevels = std::move(levels);
    for (const auto& entry : m_extraRows) {
        if (entry && entry->m_row >= 0 && entry->m_row < count)
            entry->m_row = newIndex[static_cast<std::size_t>(entry->m_row)];
    }
    RowsChanged();
}

// The row is not checked here. When several entries name one row or one key, look-ups find the one
// that comes first in the list.
void CWorkingSetRows::AppendEntry(int row, TaskKey shownKey)
{
    auto entry = std::make_unique<GroupRowEntry>();
    entry->m_row = row;
    entry->m_shownKey = shownKey;
    m_extraRows.push_back(std::move(entry));
    RowsChanged();
}

// The entries are found by row before any key changes: a shown key is not what finds them.
void CWorkingSetRows::SetShownKeys(const std::vector<std::pair<int, TaskKey>>& rowKeys)
{
    bool changed = false;
    for (const auto& [row, key] : rowKeys) {
        if (GroupRowEntry* entry = MutableEntryOfRow(row)) {
            entry->m_shownKey = key;
            changed = true;
        }
    }
    if (changed)
        RowsChanged();
}

void CWorkingSetRows::ClearEntries()
{
    // The roll-up lists hold plain pointers to these entries, so both are emptied together.
    m_extraRows.clear();
    m_rollupMarkEntries.clear();
    RowsChanged();
}

bool CWorkingSetRows::SetEntryData(int row, std::uint32_t data)
{
    GroupRowEntry* entry = MutableEntryOfRow(row);
    if (!entry)
        return false;
    entry->m_data = data;
    return true;
}

// ---- Lookups ------------------------------------------------------------------------------------

void CWorkingSetRows::RowsChanged() const { m_rowLookup.valid = false; }

const CWorkingSetRows::SRowLookup& CWorkingSetRows::RowLookup() const
{
    SRowLookup& lookup = m_rowLookup;
    // The sizes are compared too, so a changed number of rows or entries causes a rebuild even
    // without RowsChanged.
    if (lookup.valid && lookup.rowCount == m_rowTasks.size() && lookup.entryCount == m_extraRows.size())
        return lookup;
    const int rowCount = Count();
    lookup.entryOfRow.assign(m_rowTasks.size(), -1);
    lookup.entryOfKey.clear();
    lookup.firstRowOfKey.clear();
    lookup.nextRowOfKey.assign(m_rowTasks.size(), -1);
    for (int i = 0; i < static_cast<int>(m_extraRows.size()); ++i) {
        const GroupRowEntry* entry = m_extraRows[i].get();
        if (!entry)
            continue;
        // The first entry in the list wins for its row, and emplace likewise keeps the first for
        // its key. An entry whose row is out of range can still be found by key.
        if (entry->m_row >= 0 && entry->m_row < rowCount && lookup.entryOfRow[entry->m_row] < 0)
            lookup.entryOfRow[entry->m_row] = i;
        lookup.entryOfKey.emplace(entry->m_shownKey, i);
    }
    // Walking backwards leaves each key's first row in the map and links the later ones.
    for (int row = rowCount - 1; row >= 0; --row) {
        const CTaskData* task = m_rowTasks[row];
        if (!task)
            continue;
        // With keys 7, 9, 7 on rows 0 to 2, row 2 is stored first for key 7; at row 0 the key is
        // already there, so row 0 links to row 2 and becomes the first.
        auto [it, inserted] = lookup.firstRowOfKey.try_emplace(task->UniqueId(), row);
        if (!inserted) {
            lookup.nextRowOfKey[row] = it->second;
            it->second = row;
        }
    }
    lookup.rowCount = m_rowTasks.size();
    lookup.entryCount = m_extraRows.size();
    lookup.valid = true;
    return lookup;
}

// The lookups are checked against what they point at: a record given another key without
// RowsChanged sends them to be built once more.
int CWorkingSetRows::EntryIndexOfRow(int row) const
{
    if (row < 0 || row >= Count() || m_extraRows.empty())
        return -1;
    // A hit is verified against the entry itself, and a mismatch rebuilds the tables once; a
    // second mismatch gives -1. A miss is returned without a rebuild.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int index = RowLookup().entryOfRow[row];
        if (index < 0)
            return -1;
        const GroupRowEntry* entry = m_extraRows[index].get();
        if (entry && entry->m_row == row)
            return index;
        RowsChanged();
    }
    return -1;
}

const GroupRowEntry* CWorkingSetRows::EntryOfRow(int row) const
{
    const int index = EntryIndexOfRow(row);
    return index < 0 ? nullptr : m_extraRows[static_cast<std::size_t>(index)].get();
}

GroupRowEntry* CWorkingSetRows::MutableEntryOfRow(int row)
{
    const int index = EntryIndexOfRow(row);
    return index < 0 ? nullptr : m_extraRows[static_cast<std::size_t>(index)].get();
}

int CWorkingSetRows::EntryIndexOfKey(TaskKey key) const
{
    if (m_extraRows.empty())
        return -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto& map = RowLookup().entryOfKey;
        const auto it = map.find(key);
        if (it == map.end())
            return -1;
        const GroupRowEntry* entry = m_extraRows[it->second].get();
        if (entry && entry->m_shownKey == key)
            return it->second;
        RowsChanged();
    }
    return -1;
}

int CWorkingSetRows::FirstRowOfRecord(TaskKey key) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto& map = RowLookup().firstRowOfKey;
        const auto it = map.find(key);
        if (it == map.end())
            return -1;
        const int row = it->second;
        if (row < Count() && m_rowTasks[row] && m_rowTasks[row]->UniqueId() == key)
            return row;
        RowsChanged();
    }
    return -1;
}

// Started from FirstRowOfRecord and repeated until -1, this visits the rows of one key in
// ascending order.
int CWorkingSetRows::NextRowOfRecord(int row) const
{
    if (row < 0 || row >= Count())
        return -1;
    return RowLookup().nextRowOfKey[static_cast<std::size_t>(row)];
}

// ---- Outline of the rows ------------------------------------------------------------------------

int CWorkingSetRows::ParentRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rowLevels.size()))
        return -1;
    // The parent is the nearest earlier row with a smaller level, however much smaller: with
    // levels 0, 2, 2 the parent of row 2 is row 0.
    const int level = m_rowLevels[row];
    for (int k = row - 1; k >= 0; --k) {
        if (m_rowLevels[k] < level)
            return k;
    }
    return -1;
}

int CWorkingSetRows::FirstChildRow(int row) const
{
    if (row < 0 || row + 1 >= static_cast<int>(m_rowLevels.size()))
        return -1;
    // Only the next row can be the first child, and only at exactly one level deeper; with levels
    // 0, 2 the answer is -1.
    return m_rowLevels[row + 1] == m_rowLevels[row] + 1 ? row + 1 : -1;
}

int CWorkingSetRows::NextSiblingRow(int row) const
{
    const int count = static_cast<int>(m_rowLevels.size());
    if (row < 0 || row >= count)
        return -1;
    const int level = m_rowLevels[row];
    for (int k = row + 1; k < count; ++k) {
        if (m_rowLevels[k] < level)
            return -1;
        if (m_rowLevels[k] == level)
            return k;
    }
    return -1;
}

int CWorkingSetRows::PrevSiblingRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rowLevels.size()))
        return -1;
    const int level = m_rowLevels[row];
    for (int k = row - 1; k >= 0; --k) {
        if (m_rowLevels[k] < level)
            return -1;
        if (m_rowLevels[k] == level)
            return k;
    }
    return -1;
}

// The rows one level deeper than the row before the next row of the same or a lower level.
int CWorkingSetRows::ScanChildRows(int row, int& lastChild) const
{
    lastChild = -1;
    const int count = static_cast<int>(m_rowLevels.size());
    if (row < 0 || row >= count)
        return 0;
    const int level = m_rowLevels[row];
    int children = 0;
    // With levels 1, 2, 3, 2, 1, row 0 has two children, the last at row 3: the level 3 row is
    // passed over and the final row ends the scan.
    for (int k = row + 1; k < count && m_rowLevels[k] > level; ++k) {
        if (m_rowLevels[k] == level + 1) {
            lastChild = k;
            ++children;
        }
    }
    return children;
}

int CWorkingSetRows::LastChildRow(int row) const
{
    int last = -1;
    ScanChildRows(row, last);
    return last;
}

int CWorkingSetRows::CountChildRows(int row) const
{
    int last = -1;
    return ScanChildRows(row, last);
}

// ---- The grouping -------------------------------------------------------------------------------

bool CWorkingSetRows::IsGroupedByResourceField() const
{
    return std::any_of(m_groupFields.begin(), m_groupFields.end(), IsResourceListField);
}

bool CWorkingSetRows::IsGroupingField(int field) const
{
    // A resource field matches as soon as one of the group fields is a resource list field, even
    // if it is a different one.
    if (field == FID_TASK_RESOURCES || IsResourceListField(field))
        return IsGroupedByResourceField();
    return field == m_outlineField ||
           std::find(m_groupFields.begin(), m_groupFields.end(), field) != m_groupFields.end();
}

bool CWorkingSetRows::IsGroupedByCodeField() const
{
    if (m_groupFields.size() != 1)
        return false;
    const int field = m_groupFields[0];
    return field == FID_WBS || field == m_outlineField || IsOutlineCodeField(field);
}

bool CWorkingSetRows::IsCodeGroupingField(int field) const
{
    return IsGroupedByCodeField() && field == m_groupFields[0];
}

int CWorkingSetRows::GroupFieldOfLevel(int level) const
{
    // A code grouping takes all its levels from one field. Otherwise level 1 is the first group
    // field, so two fields answer levels 1 and 2, and level 3 gives FID_BLANK.
    if (IsGroupedByCodeField() && m_groupFields[0] != FID_BLANK)
        return m_groupFields[0];
    if (level < 1 || level > static_cast<int>(m_groupFields.size()))
        return FID_BLANK;
    return m_groupFields[level - 1];
}

int CWorkingSetRows::HierarchyCodeField() const
{
    if (m_groupFields.size() != 1)
        return FID_BLANK;
    const int field = m_groupFields[0];
    if (field == FID_WBS)
        return m_outlineField;
    if (IsOutlineCodeField(field))
        return field;
    return FID_BLANK;
}

// ---- Roll-up marks ------------------------------------------------------------------------------

bool CWorkingSetRows::ResetRollupMarks()
{
    m_rollupMarkEntries.clear();
    for (const auto& entry : m_extraRows) {
        if (!entry)
            continue;
        // Each entry begins under its own shown key, and entries sharing a key share a list.
        entry->m_rollupMark = entry->m_shownKey;
        m_rollupMarkEntries[entry->m_shownKey].push_back(entry.get());
    }
    return !m_extraRows.empty();
}

// Takes the whole list out of the map, but the entries keep their old m_rollupMark until
// AddRollupMarks sets a new one. Taking mark 5 and adding the result under 8 joins the two lists.
std::vector<GroupRowEntry*> CWorkingSetRows::TakeRollupMarks(TaskKey mark)
{
    const auto it = m_rollupMarkEntries.find(mark);
    if (it == m_rollupMarkEntries.end())
        return {};
    std::vector<GroupRowEntry*> entries = std::move(it->second);
    m_rollupMarkEntries.erase(it);
    return entries;
}

void CWorkingSetRows::AddRollupMarks(TaskKey mark, const std::vector<GroupRowEntry*>& entries)
{
    if (entries.empty())
        return;
    for (GroupRowEntry* entry : entries)
        entry->m_rollupMark = mark;
    // Indexing creates the list for a mark not yet in use. Duplicates are not looked for, so
    // entries must first be taken from their old mark, or they would stand in two lists.
    std::vector<GroupRowEntry*>& marked = m_rollupMarkEntries[mark];
    marked.insert(marked.end(), entries.begin(), entries.end());
}
