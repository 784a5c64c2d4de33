#include "netlayout/KanbanStructureLayout.h"

#include "netlayout/NetworkBandList.h"
#include "netlayout/NetworkGridPlacement.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

bool Eligible(const CNetworkViewStyle& style, const CProjectRecords& records)
{
    return style.m_kanban && !style.m_locked && style.m_arrangement == 0 && style.m_cardSequence.empty() &&
           style.m_storedPositions.IsEmpty() && style.m_chainAnchor < 0 && style.m_trace == 0 &&
           style.m_traceHiddenKeys.empty() && style.m_bandStyle.m_show &&
           !(style.m_groupStyle.m_show && style.m_groupStyle.m_groupby != 0) && !records.IsFilterActive() &&
           !records.Rows().HasWorkingSetRows();
}

bool SameBands(const BandList& a, const BandList& b)
{
    if (a.size() != b.size())
        return false;
    const auto same = [](const DateValue& x, const DateValue& y) {
        return x.IsValid() == y.IsValid() && (!x.IsValid() || x.m_dt == y.m_dt);
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i]->id != b[i]->id || a[i]->title != b[i]->title || !same(a[i]->start, b[i]->start) ||
            !same(a[i]->finish, b[i]->finish))
            return false;
    return true;
}

} // namespace

bool PlaceCardsAfterStructureEdit(CNetworkViewStyle& style, const SNetworkLayoutContext& context,
                                  const std::vector<TaskKey>& changedKeys)
{
    const CChartDocument& document = context.document;
    const CProjectRecords& records = document.GetRecords();
    if (!Eligible(style, records))
        return false;
    // The last pass's records, in row order as that pass left them (the cards go by rows).
    PositionList before = std::move(style.m_positions);
    DeleteAllPositions(style);
    for (std::size_t i = 1; i < before.size(); ++i)
        if (before[i]->rowIndex <= before[i - 1]->rowIndex)
            return false;

    const std::unordered_set<TaskKey> changed(changedKeys.begin(), changedKeys.end());
    const std::unordered_set<TaskKey> hidden(records.OutlineState().HiddenKeys().begin(),
                                             records.OutlineState().HiddenKeys().end());
    const bool groupsShown = style.m_groupStyle.m_show;
    const bool showSummary = style.GetShowProjectSummary();
    const int bandField = style.m_bandStyle.m_field;
    if (groupsShown)
        RebuildGroups(document, style);
    std::unordered_map<int, CGroup*> groupById;
    for (const auto& group : style.m_groups)
        groupById.emplace(group->id, group.get());
    const CGroupFinder finder(document, style, style.m_groups, false, style.m_groupStyle.m_milestones);

    // The lanes whose cards change: a card made, gone, dropped, or gone into another lane.
    std::unordered_set<int> lanes;
    PositionList kept;
    kept.reserve(before.size() + 1);
    std::vector<char> fresh;
    fresh.reserve(before.size() + 1);
    std::vector<ChartItemPlaceRecord> dropped;
    std::size_t next = 0;
    int nextRow = -2; // the row of the task of before[next] now, -2 not asked yet
    const auto advance = [&] {
        lanes.insert(before[next]->group);
        ++next;
        nextRow = -2;
    };
    const int rows = records.Rows().GetRowCount();
    // Without working-set rows the rows are the tasks: each task is read for its key, flags and
    // values, and asked for some rows ahead so that the walk does not wait on each in turn.
    const std::vector<CTaskData*>& tasks = records.TaskList().Tasks();
    constexpr std::size_t kAhead = 8;
    for (int row = 0; row < rows; ++row) {
        if (static_cast<std::size_t>(row) + kAhead < tasks.size())
            __builtin_prefetch(tasks[static_cast<std::size_t>(row) + kAhead]);
        const TaskKey key = records.GetRowTaskKey(row);
        // The records of tasks named by the edit or gone are left behind; an unnamed task that
        // is still there must come in the order it came before.
        while (next < before.size() && before[next]->uid != key) {
            const TaskKey other = before[next]->uid;
            if (nextRow == -2)
                nextRow = records.FindRowOfTaskKey(other);
            if (changed.count(other) != 0 || nextRow < 0) {
                advance();
                continue;
            }
            if (nextRow < row)
                return false;
            break;
        }
        std::unique_ptr<CTaskPosition> record;
        int laneBefore = -1;
        bool made = true;
        if (next < before.size() && before[next]->uid == key) {
            if (changed.count(key) == 0) {
                record = std::move(before[next]);
                laneBefore = record->group;
                made = false;
                ++next;
                nextRow = -2;
            } else {
                advance();
            }
        }
        if (made) {
            record = std::make_unique<CTaskPosition>();
            record->uid = key;
        }
        // A kept record may hold dates and flags that a board going by rows did not read
        // again after a field edit.
        FillTaskPosition(document, row, bandField, *record);
        record->rowIndex = row;
        const CGroup* group = groupsShown ? finder.OfRecord(*record) : nullptr;
        record->group = group ? group->id : -1;

        // As the whole pass's partition: hidden, filtered and closed lanes' cards are left out,
        // and summaries and the project's row without links.
        const CTaskData* task = records.Rows().GetRowTask(row);
        bool excluded = hidden.count(key) != 0 || (task && task->FilterHits() != 0);
        if (!excluded && groupsShown) {
            const auto found = groupById.find(record->group);
            if (found != groupById.end() &&
                (!found->second->cont || found->second->hide || found->second->empty)) {
                excluded = true;
                found->second->hasHidden = true;
            }
        }
        bool drop = excluded;
        if (!drop && (records.GetRowFlag(row, FID_SUMMARY) != 0 || (row == 0 && !showSummary)))
            drop = !records.RowHasVisibleLinks(row);
        if (drop) {
            dropped.push_back({static_cast<ChartItemHandle>(records.GetRowData(row)), 0, 0, 0});
            if (!made)
                lanes.insert(laneBefore);
            continue;
        }
        if (made) {
            lanes.insert(record->group);
        } else if (laneBefore != record->group) {
            lanes.insert(laneBefore);
            lanes.insert(record->group);
        }
        fresh.push_back(made ? 1 : 0);
        kept.push_back(std::move(record));
    }
    for (; next < before.size(); ++next) {
        // A task still there that was not met: the order changed.
        if (changed.count(before[next]->uid) == 0 && records.FindRowOfTaskKey(before[next]->uid) >= 0)
            return false;
        lanes.insert(before[next]->group);
    }
    if (context.chart)
        context.chart->PlaceItems(dropped);

    RecordOrder order;
    order.reserve(kept.size());
    for (const auto& record : kept)
        order.push_back(record.get());
    BandList bandsBefore = std::move(style.m_bands);
    DeleteAllBands(style);
    BuildBands(style.m_bands, order, style, document);
    const bool bandsKept = SameBands(bandsBefore, style.m_bands);
    const CBandFinder bands(style.m_bandStyle, style.m_bands);
    for (std::size_t i = 0; i < order.size(); ++i) {
        CTaskPosition& record = *order[i];
        // A card without a band of its own takes its predecessors' in the whole pass.
        const CBand* band = bands.Find(record);
        if (!band)
            return false;
        if (band->id != record.band) {
            if (!fresh[i])
                lanes.insert(record.group);
            record.band = band->id;
        }
    }
    PlaceKanbanCards(style, order, bandsKept ? &lanes : nullptr);
    style.m_positions = std::move(kept);
    return true;
}
