/*
 * Runs the layout passes of a network chart or Kanban board and works out from their result where
 * groups and bands begin. A whole pass makes records and has them grouped, partitioned, chained,
 * banded and placed; a locked chart keeps the cells that still fit and places the rest. During a
 * pass a pool owns the records while the steps exchange raw pointers, and Commit hands them back
 * to the style in their final order. The extents and the selection read that list, so they come
 * after it. Edits try a shorter way first, which can be checked against a whole pass on a copy.
 */
#include "netlayout/NetworkLayout.h"

#include "netlayout/KanbanStructureLayout.h"
#include "netlayout/NetworkBandList.h"
#include "netlayout/NetworkEditLayout.h"
#include "netlayout/NetworkGridPlacement.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "NetworkPosition";

// The records of one pass: owned here while the lists hold them, handed back in their final order.
class CPassPool
{
public:
    CTaskPosition* Adopt(std::unique_ptr<CTaskPosition> record)
    {
        CTaskPosition* raw = record.get();
        // The raw pointer has to be read before the move, which leaves `record` null. It stays
        // valid as long as the record lives, because moving the owner does not move the object.
        m_owned.emplace(raw, std::move(record));
        return raw;
    }
    // Empties the list it is given, so style.m_positions holds nothing between this call and
    // Commit. A step that reads that member in between finds no records.
    RecordOrder AdoptAll(PositionList& list)
    {
        RecordOrder order;
        order.reserve(list.size());
        for (auto& record : list)
            order.push_back(Adopt(std::move(record)));
        list.clear();
        return order;
    }
    // The records of the order (each once) become the list; every other record is deleted.
    void Commit(const RecordOrder& order, PositionList& list)
    {
        list.clear();
        list.reserve(order.size());
        for (CTaskPosition* record : order) {
            // A record that stands in the order twice fails this check the second time, since its
            // entry is erased below. It is reported and skipped, so no null owner gets into the
            // list.
            const auto found = m_owned.find(record);
            if (!TV_CHECK_IN(kSource, found != m_owned.end()))
                continue;
            list.push_back(std::move(found->second));
            m_owned.erase(found);
        }
        // Deletes the records the order left out. Raw pointers to them in other lists must not be
        // used after this.
        m_owned.clear();
    }

private:
    std::unordered_map<CTaskPosition*, std::unique_ptr<CTaskPosition>> m_owned;
};

// Shows the status text for as long as the object lives. The destructor puts the ready text back
// on each way out, early returns included, so the functions below need no cleanup of their own.
class CStatus
{
public:
    explicit CStatus(tvplatform::IUiServices& ui) : m_ui(ui) { m_ui.SetStatusText("Positioning boxes"); }
    ~CStatus() { m_ui.SetStatusText(tvplatform::ReadyStatusText()); }
    CStatus(const CStatus&) = delete;
    CStatus& operator=(const CStatus&) = delete;

private:
    tvplatform::IUiServices& m_ui;
};

// The user interface of the project being laid out.
tvplatform::IUiServices& LayoutUi(const SNetworkLayoutContext& context)
{
    return context.document.GetRecords().Services().Ui();
}

// Records, groups, partition, chains, bands and cells of an unlocked pass; noted in the memo
// when there is one.
void RunPass(CNetworkViewStyle& style, const SNetworkLayoutContext& context, bool groupsAfterPartition,
             SNetworkLayoutMemo* memo)
{
    const CChartDocument& document = context.document;
    // Cleared first, so that a pass which notes nothing does not leave the notes of an earlier
    // layout behind.
    if (memo)
        memo->Clear();
    // Read before the steps below, because the pass uses up the stored positions and the chain
    // anchor.
    const bool fromStored = !style.m_storedPositions.IsEmpty() || style.m_chainAnchor >= 0;
    DeleteAllPositions(style);
    PositionList made;
    MakeLayoutRecords(style, document, made);
    CPassPool pool;
    RecordOrder records = pool.AdoptAll(made);
    const bool groupsShown = style.m_groupStyle.m_show;
    const bool byFields = style.m_groupStyle.m_groupby == 1;
    if (groupsShown) {
        // The groups have to exist before records are assigned to them. The assignment itself runs
        // before the partition for PositionBoxes and after it for the first pass of LayoutNetwork,
        // as `groupsAfterPartition` says.
        RebuildGroups(document, style);
        if (!groupsAfterPartition)
            AssignGroups(records, document, style, style.m_groups, byFields, style.m_groupStyle.m_milestones);
    }
    SPartition partition;
    PartitionLayoutRecords(style, context, records, partition, true);
    if (groupsShown && groupsAfterPartition)
        AssignGroups(records, document, style, style.m_groups, byFields, style.m_groupStyle.m_milestones);
    RecordOrder positions = partition.kept;
    // Taken while the order holds just the kept records. PlaceInGrid relies on them being the
    // first `keptCount` entries, so the chains have to follow them.
    const int keptCount = static_cast<int>(positions.size());
    // The chains empty the linked list: the memo keeps it in its date order.
    const bool noted = memo && !fromStored && keptCount == 0;
    RecordOrder linked;
    if (noted)
        linked = partition.linked;
    BuildChains(style, positions, partition.linked, partition.unlinked, document);
    // The old bands go even when bands are off, so that none of them is left for ComputeExtents to
    // count. New ones are built from the finished order and then assigned.
    DeleteAllBands(style);
    if (style.m_bandStyle.m_show) {
        BuildBands(style.m_bands, positions, style, document);
        AssignBands(positions, style, document);
    }
    // Groups and bands have to be assigned by now: a row is counted inside its group and a column
    // inside its band.
    PlaceInGrid(context, style, positions, keptCount);
    // Only the ownership moves here, so the pointers noted in `linked` still lead to the records
    // that are now in the style's list.
    pool.Commit(positions, style.m_positions);
    if (noted)
        RecordLayoutMemo(*memo, style, document, linked);
}

// With rowsKnown (after an edit that followed the last whole pass: the rows are those it noted,
// each shown once) every record's task row is its own row index, which spares a look-up by key
// per record.
void ComputeExtents(CNetworkViewStyle& style, const CChartDocument& document, bool rowsKnown = false)
{
    const CProjectRecords& records = document.GetRecords();
    // Without groups and bands there are no extents to take, so the walk over the records is
    // spared.
    if (!style.m_groups.empty() || !style.m_bands.empty()) {
        // The group counts start from 0. Band counts are not reset here; the loop below only
        // raises them.
        for (auto& group : style.m_groups)
            group->rowCount = 0;
        const CLayoutLookup lookup(style);
        for (const auto& record : style.m_positions) {
            int row = -1, column = -1;
            CGroup* group = lookup.Group(record->group);
            if (rowsKnown ? GetRecordCellOfRow(*record, record->rowIndex, style, row, column, lookup)
                          : GetRecordCell(*record, style, row, column, document, lookup)) {
                // Rows and columns count from 0, so a record in row 4 makes the group at least 5
                // rows high.
                if (group)
                    group->rowCount = std::max(group->rowCount, record->row + 1);
                if (CBand* band = lookup.Band(record->band))
                    band->columnCount = std::max(band->columnCount, record->column + 1);
            } else if (group && group->closed) {
                // A record without a shown cell in a closed group marks the group as holding
                // something hidden. This keeps the group from being taken for empty further down.
                group->hasHidden = true;
            }
        }
    }

    if (!style.m_groups.empty()) {
        // Copied into a set because the loop below asks for a key once for each group without
        // rows.
        const std::unordered_set<TaskKey> hidden(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());
        const bool outlineShown = style.m_groupStyle.m_show && style.m_groupStyle.m_groupby == 0;
        const bool projectOutline = false; // the records keep no outline flag of a linked plan
        GroupList& groups = style.m_groups;
        int running = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            CGroup& group = *groups[i];
            const CGroup* next = i + 1 < groups.size() ? groups[i + 1].get() : nullptr;
            // The first row is the sum of the shown rows before the group. Groups with 3, 0 and 2
            // rows start at 0, 3 and 3. The hit test uses it as the index of the lane's first row
            // height.
            group.firstRow = running;
            group.empty = false;
            if (group.rowCount == 0) {
                const TaskKey key = static_cast<TaskKey>(group.id);
                const bool inHidden = hidden.count(key) != 0;
                // These two flags steer the rules below. `toThree` is set for a task with filter
                // hits and skips the rule that marks the group as having hidden records. `toSum`
                // is set once the outline rule has found the group empty and skips the last rule.
                bool toSum = false;
                bool toThree = false;
                // A group id is read as a task key here. Negative ids belong to no task and are
                // not looked up.
                const int row = group.id >= 0 ? records.FindRowOfTaskKey(key) : -1;
                const CTaskData* task = row >= 0 ? records.Rows().GetRowTask(row) : nullptr;
                if (task && task->FilterHits() != 0) {
                    group.empty = true;
                    toThree = true;
                }
                // While grouping by the outline, a group without rows whose key is not among the
                // hidden ones counts as having hidden records. For instance, group 7 without rows
                // and with key 7 not hidden gets the flag, passes both rules below and is not
                // marked empty.
                if (!toThree && !group.hasHidden && outlineShown && !inHidden)
                    group.hasHidden = true;
                if (!group.hasHidden && outlineShown) {
                    if (group.id != 0 || (projectOutline && hidden.empty())) {
                        if (inHidden) {
                            group.empty = true;
                            toSum = true;
                        }
                    } else {
                        group.empty = true;
                        toSum = true;
                    }
                }
                // A group followed by a deeper one has a child, so it is not judged here. The
                // backward walk below deals with it.
                if (!toSum && !(next && next->level > group.level) && !group.hasHidden) {
                    if (style.m_groupStyle.m_hideempty || !projectOutline)
                        group.empty = true;
                    else if (hidden.empty())
                        group.hasHidden = true;
                    else
                        group.empty = true;
                }
            }
            // Only groups whose contents are shown push the next group down. A hidden or empty
            // group, or one without contents, takes no network rows.
            if (group.cont && !group.hide && !group.empty)
                running += group.rowCount;
        }
        // A child stands after its parent in the list, so walking backwards settles the deeper
        // groups before the ones above them. Walking forwards would judge a parent by flags its
        // children have yet to get.
        for (std::size_t i = groups.size(); i-- > 0;) {
            if (!groups[i]->hasHidden && groups[i]->rowCount == 0)
                MarkEmptyParentGroup(groups, static_cast<int>(i));
            else if (groups[i]->hasHidden)
                ClearHiddenIfChildShown(groups, static_cast<int>(i));
        }
    }

    // The same running sum as for the groups, over the columns: bands with 2 and 3 columns start
    // at 0 and 2.
    int column = 0;
    for (auto& band : style.m_bands) {
        band->firstColumn = column;
        column += band->columnCount;
    }
}

void KeepSelection(const CNetworkViewStyle& style, const SNetworkLayoutContext& context)
{
    // The comparison pass runs without a chart, so it leaves the user's selection alone.
    if (!context.chart)
        return;
    const CZEZadoCtrl& chart = *context.chart;
    const ChartItemHandle selected = chart.GetNextItem(9, 0);
    int row = selected ? chart.GetItemData(selected) : -1;
    SelectFirstPlaced(context.document, style, row);
    // The chart's item handles are the row data of the records. A row of -1, when no box has a
    // shown cell, becomes handle 0.
    const ChartItemHandle item =
        row >= 0 ? static_cast<ChartItemHandle>(context.document.GetRecords().GetRowData(row)) : 0;
    // The chart is told only of a real change, so a layout that leaves the selection where it was
    // sends nothing.
    if (item != selected)
        chart.SelectItem(item);
}

} // namespace

void PositionBoxes(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo* memo)
{
    const tvplatform::WaitCursor wait(LayoutUi(context));
    const CStatus status(LayoutUi(context));
    if (style.m_locked) {
        // LayoutUnlockedOnly notes nothing, so notes from an earlier unlocked pass must not stay
        // for the next edit.
        if (memo)
            memo->Clear();
        LayoutUnlockedOnly(style, context);
    } else {
        RunPass(style, context, false, memo);
    }
    ComputeExtents(style, context.document);
    KeepSelection(style, context);
}

void LayoutNetwork(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo* memo)
{
    const tvplatform::WaitCursor wait(LayoutUi(context));
    // A locked chart goes through LayoutUnlockedOnly here and again inside PositionBoxes. An
    // unlocked chart without stored positions needs just the one pass below; a chain anchor alone
    // asks for the extra pass only on a board.
    if (style.m_locked) {
        const CStatus status(LayoutUi(context));
        LayoutUnlockedOnly(style, context);
    } else if (!style.m_storedPositions.IsEmpty() || (style.m_kanban && style.m_chainAnchor >= 0)) {
        // This pass uses up the stored positions and the chain anchor; its cells are replaced below.
        const CStatus status(LayoutUi(context));
        // No memo is passed, because the cells of this pass do not last.
        RunPass(style, context, true, nullptr);
    }
    PositionBoxes(style, context, memo);
}

namespace {

// State shared by the whole program, not kept per chart. The mismatch count is common to the
// layout, geometry and format checks, while the number of passes is counted for each kind.
bool g_checkEditLayout = false;
int g_editLayoutMismatches = 0;
int g_editLayoutPasses = 0;
int g_editGeometryPasses = 0;
int g_editFormatPasses = 0;

// The result of a layout pass as a whole pass must give it: the records in order with every
// field, and the groups.
std::vector<std::string> LayoutResult(const CNetworkViewStyle& style)
{
    std::vector<std::string> lines;
    // An invalid date becomes a dash, so two invalid dates compare equal whatever value they hold.
    const auto date = [](const DateValue& value) { return value.IsValid() ? std::to_string(value.m_dt) : "-"; };
    for (const auto& record : style.m_positions)
        lines.push_back("record " + std::to_string(record->uid) + " row " + std::to_string(record->rowIndex) + " cell " +
                        std::to_string(record->group) + "/" + std::to_string(record->band) + " " +
                        std::to_string(record->row) + "," + std::to_string(record->column) + " dates " +
                        date(record->start) + " " + date(record->finish) + " " + date(record->bandValue) + " flags " +
                        std::to_string(record->milestone) + std::to_string(record->critical) + " pass " +
                        std::to_string(record->passIndex) + " band " + std::to_string(record->percent) + " " +
                        record->bandText);
    for (const auto& group : style.m_groups)
        lines.push_back("group " + std::to_string(group->id) + " " + group->name + " level " +
                        std::to_string(group->level) + " flags " + std::to_string(group->hdr) +
                        std::to_string(group->cont) + std::to_string(group->closed) + std::to_string(group->hide) +
                        std::to_string(group->empty) + std::to_string(group->hasHidden) +
                        std::to_string(group->focus) + " rows " + std::to_string(group->rowCount) + " from " +
                        std::to_string(group->firstRow));
    return lines;
}

// Lays a copy of the style out whole and compares it with the style's result.
void CheckAgainstWholePass(const CNetworkViewStyle& style, const SNetworkLayoutContext& context)
{
    // The pass runs on a copy, so the result under test stays as the edit left it.
    CNetworkViewStyle copy(style);
    CopyGroups(style.m_groups, copy.m_groups);
    copy.m_locked = style.m_locked;
    copy.m_traceHiddenKeys = style.m_traceHiddenKeys;
    // With no chart the selection is not touched, and with no memo the notes of the live layout
    // are not overwritten. The document is shared with the real layout.
    PositionBoxes(copy, SNetworkLayoutContext{context.document, nullptr}, nullptr);
    // Lines are compared in order, so the same records in another sequence count as a mismatch
    // too.
    if (LayoutResult(copy) != LayoutResult(style)) {
        ++g_editLayoutMismatches;
        TV_CHECK_IN(kSource, false);
    }
}

} // namespace

// Tries to place again just what the edit of `keys` affects. On false the memo is cleared, since
// it may no longer match the layout, and neither extents nor selection have been brought up to
// date, so the caller has to run a whole pass. On true the style is as complete as after
// PositionBoxes.
bool PositionBoxesAfterEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context, SNetworkLayoutMemo& memo,
                            const std::vector<TaskKey>& keys, bool linksChanged, SEditLayoutChanges& changes)
{
    const tvplatform::WaitCursor wait(LayoutUi(context));
    const CStatus status(LayoutUi(context));
    if (!PlaceAfterFieldEdit(style, context, memo, keys, linksChanged, changes)) {
        memo.Clear();
        return false;
    }
    ++g_editLayoutPasses;
    // As the groups a whole pass makes afresh: the layout's own flags from nothing.
    for (auto& group : style.m_groups) {
        // ComputeExtents sets `hasHidden` but does not reset it. A flag left from the previous
        // layout would keep a group without rows from being marked empty.
        group->empty = group->hasHidden = group->stale = false;
        group->rowCount = group->firstRow = 0;
    }
    // The edit changed no rows, so each record's own row index is used instead of a look-up by
    // key.
    ComputeExtents(style, context.document, true);
    KeepSelection(style, context);
    if (g_checkEditLayout)
        CheckAgainstWholePass(style, context);
    return true;
}

// The counterpart of PositionBoxesAfterEdit for a board whose rows have changed. The memo is
// cleared whether or not the placing succeeds. On false the extents and the selection are left as
// they were, and the caller has to lay the chart out whole.
bool PositionCardsAfterStructureEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context,
                                     SNetworkLayoutMemo& memo, const std::vector<TaskKey>& keys)
{
    const tvplatform::WaitCursor wait(LayoutUi(context));
    const CStatus status(LayoutUi(context));
    // A board's pass notes nothing in the memo.
    memo.Clear();
    if (!PlaceCardsAfterStructureEdit(style, context, keys))
        return false;
    ++g_editLayoutPasses;
    // Rows may have moved with the structure, so ComputeExtents looks them up by key here.
    ComputeExtents(style, context.document);
    KeepSelection(style, context);
    if (g_checkEditLayout)
        CheckAgainstWholePass(style, context);
    return true;
}

// Switching the check on or off sets all the counters to 0, so results have to be read before it
// is switched off.
void SetEditLayoutCheck(bool on)
{
    g_checkEditLayout = on;
    g_editLayoutMismatches = 0;
    g_editLayoutPasses = 0;
    g_editGeometryPasses = 0;
    g_editFormatPasses = 0;
}

bool EditLayoutCheckOn() { return g_checkEditLayout; }

// The geometry comparison is done by the caller; this only counts it. A mismatch goes into the
// counter shared with the layout and format checks.
void CountEditGeometry(bool mismatch)
{
    ++g_editGeometryPasses;
    if (mismatch)
        ++g_editLayoutMismatches;
}

int EditGeometryPasses() { return g_editGeometryPasses; }

void CountEditFormats(bool mismatch)
{
    ++g_editFormatPasses;
    if (mismatch)
        ++g_editLayoutMismatches;
}

int EditFormatPasses() { return g_editFormatPasses; }

int EditLayoutMismatches() { return g_editLayoutMismatches; }

int EditLayoutPasses() { return g_editLayoutPasses; }

// Keeps the cells of boxes whose group and band are still the same and places the others anew.
// Records are dropped when their task has left the chart, then rows without a fitting record are
// collected, and fresh records for them go through partition, groups and chains. The survivors
// stand first in the order, so PlaceInGrid treats them as kept.
void LayoutUnlockedOnly(CNetworkViewStyle& style, const SNetworkLayoutContext& context)
{
    const CChartDocument& document = context.document;
    const CProjectRecords& records = document.GetRecords();
    CPassPool pool;
    RecordOrder positions = pool.AdoptAll(style.m_positions);

    // Boxes whose task left the chart keep their cells among the parked positions.
    RecordOrder kept;
    for (CTaskPosition* record : positions) {
        const int row = records.FindRowOfTaskKey(record->uid);
        // A box is dropped when its task has no row any more or has become a summary without
        // links. Being left out of the order, its record is deleted at the next Commit.
        if (row < 0 || (records.GetRowFlag(row, FID_SUMMARY) != 0 && !records.RowHasLinks(row))) {
            if (style.m_locked && record->uid != 0)
                ParkPosition(*record, style);
            continue;
        }
        // The row may have moved since the last layout, and later steps read it from the record.
        record->rowIndex = row;
        kept.push_back(record);
    }
    positions = std::move(kept);

    // Keys of rows without a record, or whose group or band no longer holds their box.
    std::unordered_map<TaskKey, std::size_t> indexOf;
    // Walking backwards lets the first record of a key win, as later writes replace earlier ones.
    // With keys 5, 7, 5 the entry for 5 ends as index 0.
    for (std::size_t i = positions.size(); i-- > 0;)
        indexOf[positions[i]->uid] = i;
    std::vector<bool> removed(positions.size(), false);
    std::vector<TaskKey> unplaced;
    const bool groupsShown = style.m_groupStyle.m_show;
    const bool bandsShown = style.m_bandStyle.m_show;
    const bool byFields = style.m_groupStyle.m_groupby == 1;
    // Both finders work on the groups and bands of the last layout. They are used only in the loop
    // below, before RebuildGroups and DeleteAllBands replace those lists.
    const CGroupFinder finder(document, style, style.m_groups, byFields, style.m_groupStyle.m_milestones);
    const CBandFinder bands(style.m_bandStyle, style.m_bands);
    const int rows = records.Rows().GetRowCount();
    for (int row = 0; row < rows; ++row) {
        const TaskKey key = records.GetRowTaskKey(row);
        const auto found = indexOf.find(key);
        if (found == indexOf.end() || removed[found->second]) {
            unplaced.push_back(key);
            continue;
        }
        CTaskPosition* record = positions[found->second];
        bool collect = false;
        if (groupsShown) {
            const CGroup* group = finder.OfTaskKey(key);
            collect = !group || group->id != record->group;
        }
        if (!collect && bandsShown) {
            // The values are filled into a separate record and copied one by one, so the kept box
            // does not lose its cell, group or band. The band is then searched with the fresh
            // values.
            CTaskPosition refreshed;
            FillTaskPosition(document, row, style.m_bandStyle.m_field, refreshed);
            record->start = refreshed.start;
            record->finish = refreshed.finish;
            record->bandValue = refreshed.bandValue;
            record->percent = refreshed.percent;
            record->bandText = refreshed.bandText;
            const CBand* band = bands.Find(*record);
            collect = !band || band->id != record->band;
        }
        if (collect) {
            // The old record is given up and its key handed on, so that a new record is made for
            // it below.
            unplaced.push_back(key);
            removed[found->second] = true;
        }
    }
    RecordOrder survivors;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (!removed[i])
            survivors.push_back(positions[i]);
    positions = std::move(survivors);

    if (groupsShown) {
        // The field groups assign the kept records too.
        pool.Commit(positions, style.m_positions);
        // RebuildGroups finds the survivors in style.m_positions, which is empty while the pool
        // owns them. Hence the Commit before it and the AdoptAll after it. The Commit also deletes
        // the records dropped above.
        RebuildGroups(document, style);
        positions = pool.AdoptAll(style.m_positions);
    }
    PositionList made;
    MakeTaskPositionsForKeys(style, unplaced, document, made);
    RecordOrder fresh = pool.AdoptAll(made);
    SPartition partition;
    PartitionLayoutRecords(style, context, fresh, partition, true);
    // Fresh records that the partition kept join the survivors at the head of the order. They are
    // the same objects as in `fresh`, so the group assignment below reaches them as well.
    positions.insert(positions.end(), partition.kept.begin(), partition.kept.end());
    if (groupsShown)
        AssignGroups(fresh, document, style, style.m_groups, byFields, style.m_groupStyle.m_milestones);
    const int keptCount = static_cast<int>(positions.size());
    // Without linked records there is no chain to build, and the unlinked ones follow in the order
    // the partition gave them.
    if (!partition.linked.empty())
        BuildChains(style, positions, partition.linked, partition.unlinked, document);
    else
        positions.insert(positions.end(), partition.unlinked.begin(), partition.unlinked.end());

    // Bands are built again from the whole order and assigned to the kept records too, so that
    // their band ids match the new list.
    DeleteAllBands(style);
    if (bandsShown) {
        BuildBands(style.m_bands, positions, style, document);
        AssignBands(positions, style, document);
    }
    PlaceInGrid(context, style, positions, keptCount);
    pool.Commit(positions, style.m_positions);
}

// ---- Cells for undo and commands ----------------------------------------------------------------

int SavePositions(const CNetworkViewStyle& style, std::vector<TaskKey>& keys, std::vector<int>& rows,
                  std::vector<int>& columns)
{
    // The three lists run in parallel, one entry per record in the order of the layout. A record
    // without a cell is saved as it is, with its negative values, which RestorePositions skips.
    keys.clear();
    rows.clear();
    columns.clear();
    for (const auto& record : style.m_positions) {
        keys.push_back(record->uid);
        rows.push_back(record->row);
        columns.push_back(record->column);
    }
    return static_cast<int>(keys.size());
}

void RestorePositions(const std::vector<TaskKey>& keys, CNetworkViewStyle& style, const std::vector<int>& rows,
                      const std::vector<int>& columns)
{
    TV_CHECK_IN(kSource, keys.size() == rows.size() && keys.size() == columns.size());
    const CLayoutLookup lookup(style);
    // Lists of different lengths are reported above; the shortest one sets the count, so nothing
    // is read past an end.
    const std::size_t count = std::min({keys.size(), rows.size(), columns.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // A negative row or column means no cell was saved, and the record keeps the one it has.
        // Keys that have no record now are passed over too. Group and band are not restored.
        if (rows[i] < 0 || columns[i] < 0)
            continue;
        if (CTaskPosition* record = lookup.Record(keys[i])) {
            record->row = rows[i];
            record->column = columns[i];
        }
    }
}

void GetCellsOfKeys(std::vector<int>& groups, const std::vector<TaskKey>& keys, const CNetworkViewStyle& style,
                    std::vector<int>& rows, std::vector<int>& columns, std::vector<int>& bands)
{
    // Built once for all keys, so a long list does not walk the records again for each key.
    const CLayoutLookup lookup(style);
    groups.clear();
    rows.clear();
    columns.clear();
    bands.clear();
    for (const TaskKey key : keys) {
        const CTaskPosition* record = lookup.Record(key);
        // A key without a record still gets an entry, -1 in each list, so that the results stay in
        // step with `keys`.
        rows.push_back(record ? record->row : -1);
        columns.push_back(record ? record->column : -1);
        groups.push_back(record ? record->group : -1);
        bands.push_back(record ? record->band : -1);
    }
}

void GetRowsColumnsOfKeys(std::vector<int>& columns, const std::vector<TaskKey>& keys, const CNetworkViewStyle& style,
                          std::vector<int>& rows)
{
    std::vector<int> groups, bands;
    GetCellsOfKeys(groups, keys, style, rows, columns, bands);
}

// Appends a filled record for each key that has a row and returns how many were added, which may
// be fewer than the keys. The list is not cleared first. Repeated keys give repeated records.
int MakeTaskPositionsForKeys(CNetworkViewStyle& style, const std::vector<TaskKey>& keys,
                             const CChartDocument& document, PositionList& list)
{
    const CProjectRecords& records = document.GetRecords();
    int count = 0;
    for (const TaskKey key : keys) {
        const int row = records.FindRowOfTaskKey(key);
        if (row < 0)
            continue;
        auto record = std::make_unique<CTaskPosition>();
        record->rowIndex = row;
        record->uid = key;
        FillTaskPosition(document, row, style.m_bandStyle.m_field, *record);
        // The key has a box again, so its parked position is taken back. This is the counterpart
        // of ParkPosition in LayoutUnlockedOnly.
        if (style.m_locked)
            UnparkPosition(style, key);
        list.push_back(std::move(record));
        ++count;
    }
    return count;
}

// Places the given records among those already laid out, whose cells are all taken as kept;
// `records` is empty afterwards. Groups and bands are neither rebuilt nor assigned, so the records
// have to carry them already. The extents are not recomputed here.
void PlaceRecords(PositionList& records, CNetworkViewStyle& style, const SNetworkLayoutContext& context)
{
    CPassPool pool;
    RecordOrder positions = pool.AdoptAll(style.m_positions);
    RecordOrder placing = pool.AdoptAll(records);
    SPartition partition;
    PartitionLayoutRecords(style, context, placing, partition, false);
    positions.insert(positions.end(), partition.kept.begin(), partition.kept.end());
    // With 10 boxes in place and 2 new ones kept by the partition this is 12; the chains and
    // unlinked records after them get new cells.
    const int keptCount = static_cast<int>(positions.size());
    if (!partition.linked.empty())
        BuildChains(style, positions, partition.linked, partition.unlinked, context.document);
    else
        positions.insert(positions.end(), partition.unlinked.begin(), partition.unlinked.end());
    PlaceInGrid(context, style, positions, keptCount);
    pool.Commit(positions, style.m_positions);
}

void ReplaceRecordsOfKeys(CNetworkViewStyle& style, const std::vector<TaskKey>& keys,
                          const SNetworkLayoutContext& context)
{
    std::unordered_map<TaskKey, std::size_t> first;
    // Backwards, so that the first record of a repeated key is the one found, as in
    // LayoutUnlockedOnly.
    for (std::size_t i = style.m_positions.size(); i-- > 0;)
        first[style.m_positions[i]->uid] = i;
    std::vector<bool> taken(style.m_positions.size(), false);
    PositionList chosen;
    for (const TaskKey key : keys) {
        const auto found = first.find(key);
        // An unknown key is reported, a repeated one silently skipped. Without the `taken` test a
        // repeated key would reach a record that has already been moved out and is null.
        if (!TV_CHECK_IN(kSource, found != first.end()) || taken[found->second])
            continue;
        taken[found->second] = true;
        auto& record = style.m_positions[found->second];
        // The old cell is cleared so that the record does not go into the placing with it.
        record->row = -1;
        record->column = -1;
        chosen.push_back(std::move(record));
    }
    PositionList rest;
    // Moving the chosen records out left null entries in the list. They have to be gone before
    // PlaceRecords hands the list to the pool.
    for (std::size_t i = 0; i < style.m_positions.size(); ++i)
        if (!taken[i])
            rest.push_back(std::move(style.m_positions[i]));
    style.m_positions = std::move(rest);
    PlaceRecords(chosen, style, context);
}

// Leaves `row` as it is when its box has a shown cell, or when it has no box and is a summary.
// Otherwise `row` becomes that of the first record with a shown cell, or -1 when there is none.
void SelectFirstPlaced(const CChartDocument& document, const CNetworkViewStyle& style, int& row)
{
    const CProjectRecords& records = document.GetRecords();
    const CLayoutLookup lookup(style);
    if (row >= 0) {
        // One key's first record: found by a walk, which costs less than the records' index.
        const TaskKey key = records.GetRowTaskKey(row);
        const auto first = std::find_if(style.m_positions.begin(), style.m_positions.end(),
                                        [key](const auto& record) { return record->uid == key; });
        const CTaskPosition* record = first != style.m_positions.end() ? first->get() : nullptr;
        int cellRow = -1, cellColumn = -1;
        if (record ? GetRecordCell(*record, style, cellRow, cellColumn, document, lookup)
                   : records.GetRowFlag(row, FID_SUMMARY) != 0)
            return;
    }
    row = -1;
    for (const auto& record : style.m_positions) {
        int cellRow = -1, cellColumn = -1;
        if (GetRecordCell(*record, style, cellRow, cellColumn, document, lookup)) {
            row = records.FindRowOfTaskKey(record->uid);
            return;
        }
    }
}

// Tells whether the link lines can be taken as depending on nothing but the cells of their boxes.
// It answers false under a filter, with working-set rows, with label 7 or 8, with a colour rule or
// as soon as one line has a connector text. A chart without lines passes the last test.
bool LinesFollowTheirCells(const CNetworkViewStyle& style, const CChartDocument& document)
{
    const CProjectRecords& records = document.GetRecords();
    const int label = style.m_dependencyStyle.m_label;
    if (records.IsFilterActive() || records.Rows().HasWorkingSetRows() || label == 7 || label == 8 ||
        style.m_dependencyStyle.m_colorRule != 0)
        return false;
    return std::none_of(style.m_linkLines.begin(), style.m_linkLines.end(),
                        [](const CLinkLine& link) { return !link.connector.empty(); });
}

// Tells whether a board's pass would find the same input as last time, so that its cells still
// hold. Fresh values of the changed cards are compared with those noted in their records, and
// after a link change it also checks that the same tasks have cards. In doubt the answer is false,
// which costs only a layout.
bool BoardReadsAsBefore(const CNetworkViewStyle& style, const CChartDocument& document,
                        const std::vector<TaskKey>& keys, bool linksChanged)
{
    const CProjectRecords& records = document.GetRecords();
    if (!style.m_kanban || records.IsFilterActive() || records.Rows().HasWorkingSetRows() ||
        !style.m_storedPositions.IsEmpty() || style.m_chainAnchor >= 0)
        return false;
    const auto same = [](const DateValue& a, const DateValue& b) {
        // Two invalid dates are equal; a valid and an invalid one are not. The values are compared
        // only when both are valid.
        return a.IsValid() == b.IsValid() && (!a.IsValid() || a.m_dt == b.m_dt);
    };
    // Cards go by rows (0) or by their dates, critical ones first in two of those orders.
    const bool byDates = style.m_arrangement != 0;
    const std::unordered_set<TaskKey> changed(keys.begin(), keys.end());
    std::unordered_set<TaskKey> carded;
    for (const auto& record : style.m_positions) {
        if (changed.count(record->uid) == 0)
            continue;
        carded.insert(record->uid);
        const int row = records.FindRowOfTaskKey(record->uid);
        if (row < 0)
            return false;
        CTaskPosition now;
        FillTaskPosition(document, row, style.m_bandStyle.m_field, now);
        if (!same(now.bandValue, record->bandValue) || now.percent != record->percent ||
            now.bandText != record->bandText || now.milestone != record->milestone)
            return false;
        // In arrangement 0 the dates do not decide the order of the cards, so a change of start,
        // finish or critical state alone keeps the answer true.
        if (byDates && (!same(now.start, record->start) || !same(now.finish, record->finish) ||
                        now.critical != record->critical))
            return false;
    }
    if (linksChanged)
        for (const TaskKey key : keys) {
            const int row = records.FindRowOfTaskKey(key);
            if (row < 0)
                continue;
            // The pass leaves out a summary without links and the project's row without links
            // while the project summary is not shown.
            const bool leftOut = !records.RowHasVisibleLinks(row) &&
                                 (records.GetRowFlag(row, FID_SUMMARY) != 0 || (row == 0 && !style.GetShowProjectSummary()));
            // Both sides true means the task has a card but would now be left out; both false
            // means it has none but would now get one. For example, a summary that lost its last
            // visible link has `leftOut` true and a card, so the board has to be laid out again.
            if (leftOut == (carded.count(key) != 0))
                return false;
        }
    return true;
}

// The same question for a network chart, asked of the records of the changed keys. Dates and
// critical state are compared in every arrangement, unlike on a board, and the link lines have to
// follow their cells as well. A changed key without a record does not affect the answer.
bool LayoutReadsAsBefore(const CNetworkViewStyle& style, const CChartDocument& document,
                         const std::vector<TaskKey>& keys)
{
    const CProjectRecords& records = document.GetRecords();
    if (!LinesFollowTheirCells(style, document))
        return false;
    const auto same = [](const DateValue& a, const DateValue& b) {
        return a.IsValid() == b.IsValid() && (!a.IsValid() || a.m_dt == b.m_dt);
    };
    const std::unordered_set<TaskKey> changed(keys.begin(), keys.end());
    for (const auto& record : style.m_positions) {
        if (changed.count(record->uid) == 0)
            continue;
        const int row = records.FindRowOfTaskKey(record->uid);
        if (row < 0)
            return false;
        // Filled into a temporary record, so the values noted by the last layout stay untouched
        // and can be compared again after the next edit.
        CTaskPosition now;
        FillTaskPosition(document, row, style.m_bandStyle.m_field, now);
        if (!same(now.start, record->start) || !same(now.finish, record->finish) ||
            !same(now.bandValue, record->bandValue) || now.critical != record->critical ||
            now.milestone != record->milestone || now.percent != record->percent || now.bandText != record->bandText)
            return false;
    }
    return true;
}
