#include "exchange/ImportOutline.h"

#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "values/FieldIds.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {

void NumberByPosition(CProjectRecords& records)
{
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        CTaskData* task = records.GetTaskDataAt(i);
        task->SetText(FID_OUTLINE_NUMBER, "");
        task->SetId(i);
    }
}

std::string LineColumn(CProjectRecords& records, int index, int column)
{
    if (column < 0 || !records.LoadTaskLine(index))
        return {};
    return GetTabField(column, records.TaskLines().File().CurrentLine());
}

} // namespace

bool FindTaskByFieldText(CProjectRecords& records, int field, const std::string& text)
{
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        if (records.TaskFieldTextByIndex(i, field, FIELD_FORMAT_PLAIN) == text) {
            records.LoadTaskLine(i);
            return true;
        }
    }
    return false;
}

bool FindChildByName(CProjectRecords& records, const std::string& text)
{
    if (!records.LoadFirstChildLine())
        return false;
    do {
        const CTaskData* task = records.GetTaskDataAt(records.TaskLines().GetCurrentLineTask());
        if (task && task->GetText(FID_NAME) == text)
            return true;
    } while (records.LoadNextSiblingLine());
    return false;
}

// A pass over the work list places each record whose parent is already in the outline, as the
// parent's last child; passes repeat while one places something. The same result comes from
// each record's placing time (its pass, then its place in the list), worked out once per
// record along its parent chain, so a long chain listed backwards costs no pass per link.
void BuildOutlineFromParentColumn(CProjectRecords& records, int keyColumn, int parentColumn)
{
    const int count = records.TaskList().GetTaskCount();
    if (count <= 1)
        return;
    std::vector<std::string> keys(static_cast<std::size_t>(count)), parents(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys[static_cast<std::size_t>(i)] = LineColumn(records, i, keyColumn);
        parents[static_cast<std::size_t>(i)] = i == 0 ? std::string() : LineColumn(records, i, parentColumn);
    }
    // The first task holding each key text; the project summary first.
    std::unordered_map<std::string, int> byKey;
    for (int i = 0; i < count; ++i)
        byKey.emplace(keys[static_cast<std::size_t>(i)], i);

    // parent index: 0 for the project summary's children (empty parent text), -1 never found.
    std::vector<int> parentOf(static_cast<std::size_t>(count), -1);
    for (int i = 1; i < count; ++i) {
        const std::string& p = parents[static_cast<std::size_t>(i)];
        if (p.empty()) {
            parentOf[static_cast<std::size_t>(i)] = 0;
            continue;
        }
        const auto it = byKey.find(p);
        if (it != byKey.end() && it->second != i)
            parentOf[static_cast<std::size_t>(i)] = it->second;
    }
    // Pass in which each record is placed: 0 unknown yet, -1 never.
    std::vector<std::int64_t> pass(static_cast<std::size_t>(count), 0);
    pass[0] = 1;
    std::vector<int> chain;
    for (int i = 1; i < count; ++i) {
        int r = i;
        chain.clear();
        while (r > 0 && pass[static_cast<std::size_t>(r)] == 0) {
            pass[static_cast<std::size_t>(r)] = -2; // on the chain now
            chain.push_back(r);
            r = parentOf[static_cast<std::size_t>(r)];
        }
        std::int64_t known = r < 0 ? -1 : pass[static_cast<std::size_t>(r)];
        if (known == -2)
            known = -1; // a loop of parents: never placed
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int c = *it;
            const int p = parentOf[static_cast<std::size_t>(c)];
            if (known < 0) {
                pass[static_cast<std::size_t>(c)] = -1;
                continue;
            }
            // A parent placed earlier in the same pass is seen by a later record of that pass.
            known = p == 0 ? 1 : (p < c ? known : known + 1);
            pass[static_cast<std::size_t>(c)] = known;
        }
    }
    std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
    std::vector<int> order;
    for (int i = 1; i < count; ++i)
        if (pass[static_cast<std::size_t>(i)] > 0)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return pass[static_cast<std::size_t>(a)] < pass[static_cast<std::size_t>(b)]; });
    for (const int i : order)
        children[static_cast<std::size_t>(parentOf[static_cast<std::size_t>(i)])].push_back(i);

    std::vector<CTaskData*> outline;
    outline.reserve(static_cast<std::size_t>(count));
    outline.push_back(records.GetTaskDataAt(0));
    std::vector<std::pair<int, std::size_t>> stack{{0, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const std::vector<int>& list = children[static_cast<std::size_t>(node)];
        if (next >= list.size()) {
            stack.pop_back();
            continue;
        }
        const int child = list[next++];
        CTaskData* task = records.GetTaskDataAt(child);
        task->SetOutlineLevel(static_cast<std::int32_t>(stack.size()));
        if (node > 0)
            records.GetTaskDataAt(node)->SetFlag(FID_SUMMARY, 1);
        outline.push_back(task);
        stack.emplace_back(child, 0);
    }
    for (int i = 1; i < count; ++i) {
        if (pass[static_cast<std::size_t>(i)] > 0)
            continue;
        CTaskData* task = records.GetTaskDataAt(i);
        task->SetOutlineLevel(1);
        outline.push_back(task);
    }
    records.SetOutlineOrder(std::move(outline));
    NumberByPosition(records);
    records.CalculateSummarySchedule();
    records.LoadTaskLine(0);
}

// The summaries come from the WBS code prefixes. Generating every combination of the segment
// lists and removing the childless ones afterwards would make the product of the lists; only
// the prefixes that lead to a task are made, in the same order (segments sorted ignoring case).
void BuildOutlineFromWbsCodes(CProjectRecords& records)
{
    constexpr std::size_t kSegmentPositions = 50;
    constexpr std::size_t kGeneratedLevels = 11;
    const std::vector<std::uint16_t>& columns = records.TaskLines().File().FieldIds();
    if (std::find(columns.begin(), columns.end(), FID_WBS) == columns.end())
        return;
    const int count = records.TaskList().GetTaskCount();
    for (int i = 0; i < count; ++i)
        if (records.GetTaskLevelAt(i) > 1)
            return;

    std::vector<std::vector<std::string>> segmentsOf(static_cast<std::size_t>(count));
    // Per position: the distinct texts in their first-seen order, then each one's sorted rank.
    std::vector<std::unordered_map<std::string, int>> distinct(kSegmentPositions);
    std::vector<std::vector<std::string>> lists(kSegmentPositions);
    bool anySegment = false;
    for (int i = 0; i < count; ++i) {
        std::vector<std::string>& segments = segmentsOf[static_cast<std::size_t>(i)];
        SplitAtPunctuation(records.GetTaskDataAt(i)->GetText(FID_WBS), segments);
        for (std::size_t p = 0; p < segments.size() && p < kSegmentPositions; ++p) {
            anySegment = true;
            if (distinct[p].emplace(segments[p], static_cast<int>(lists[p].size())).second)
                lists[p].push_back(segments[p]);
        }
    }
    if (!anySegment)
        return;
    std::size_t listCount = 0;
    while (listCount < kSegmentPositions && !lists[listCount].empty())
        ++listCount;
    if (listCount < 2)
        return;
    std::vector<std::unordered_map<std::string, int>> rank(listCount);
    for (std::size_t p = 0; p < listCount; ++p) {
        std::vector<int> order(lists[p].size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return CompareNoCase(lists[p][static_cast<std::size_t>(a)], lists[p][static_cast<std::size_t>(b)]) < 0;
        });
        for (std::size_t r = 0; r < order.size(); ++r)
            rank[p].emplace(lists[p][static_cast<std::size_t>(order[r])], static_cast<int>(r));
    }
    const std::size_t levels = std::min(listCount, kGeneratedLevels);

    // The prefix tree: node 0 is the project summary; generated children keyed by rank.
    struct Node {
        std::string segment;
        std::map<int, int> generated;  // rank -> node
        std::vector<int> imported;     // imported task indices, in their order
        bool used = false;             // leads to an imported task
    };
    std::vector<Node> nodes(1);
    std::vector<int> appended; // tasks whose code leads nowhere: level 1 at the end
    for (int i = 1; i < count; ++i) {
        const std::vector<std::string>& segments = segmentsOf[static_cast<std::size_t>(i)];
        if (segments.empty() || segments.size() > levels) {
            appended.push_back(i);
            continue;
        }
        int node = 0;
        for (std::size_t p = 0; p < segments.size(); ++p) {
            const int r = rank[p].at(segments[p]);
            auto found = nodes[static_cast<std::size_t>(node)].generated.find(r);
            if (found == nodes[static_cast<std::size_t>(node)].generated.end()) {
                const int created = static_cast<int>(nodes.size());
                nodes[static_cast<std::size_t>(node)].generated.emplace(r, created);
                nodes.push_back(Node{segments[p], {}, {}, false});
                node = created;
            } else {
                node = found->second;
            }
        }
        nodes[static_cast<std::size_t>(node)].imported.push_back(i);
    }

    // The outline: generated summaries first under each node, then its imported tasks.
    std::vector<CTaskData*> outline;
    outline.reserve(static_cast<std::size_t>(count) + nodes.size());
    outline.push_back(records.GetTaskDataAt(0));
    std::vector<CTaskData*> generatedRecords;
    struct Frame {
        int node;
        std::map<int, int>::const_iterator next;
        std::size_t depth;
    };
    std::vector<Frame> stack{{0, nodes[0].generated.begin(), 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Node& node = nodes[static_cast<std::size_t>(frame.node)];
        if (frame.next != node.generated.end()) {
            const int child = (frame.next++)->second;
            const std::size_t depth = frame.depth + 1;
            const std::uint32_t uid = records.TaskList().TakeNextUniqueId();
            const int index = records.CreateTaskData(0, uid, static_cast<int>(depth), -1);
            CTaskData* created = records.GetTaskDataAt(index);
            created->SetText(FID_NAME, nodes[static_cast<std::size_t>(child)].segment);
            outline.push_back(created);
            generatedRecords.push_back(created);
            stack.push_back({child, nodes[static_cast<std::size_t>(child)].generated.begin(), depth});
            continue;
        }
        for (const int i : node.imported) {
            CTaskData* task = records.GetTaskDataAt(i);
            task->SetOutlineLevel(static_cast<std::int32_t>(frame.depth + 1));
            outline.push_back(task);
        }
        stack.pop_back();
    }
    for (const int i : appended) {
        CTaskData* task = records.GetTaskDataAt(i);
        task->SetOutlineLevel(1);
        outline.push_back(task);
    }
    for (CTaskData* task : outline)
        if (task != outline.front())
            task->SetText(FID_OUTLINE_NUMBER, "");

    // Every generated record has a child by construction; from the last to the first, each takes
    // its WBS and Name from its first child (a generated child's code cut before its last segment).
    std::unordered_map<const CTaskData*, bool> isGenerated;
    for (const CTaskData* task : generatedRecords)
        isGenerated.emplace(task, true);
    for (std::size_t k = outline.size(); k-- > 1;) {
        CTaskData* task = outline[k];
        if (!isGenerated.count(task) || k + 1 >= outline.size())
            continue;
        const CTaskData* child = outline[k + 1];
        std::string wbs = child->GetText(FID_WBS);
        if (isGenerated.count(child)) {
            std::vector<std::string> segments;
            SplitAtPunctuation(wbs, segments);
            if (!segments.empty() && wbs.size() >= segments.back().size() &&
                wbs.compare(wbs.size() - segments.back().size(), std::string::npos, segments.back()) == 0) {
                wbs.erase(wbs.size() - segments.back().size());
                if (!wbs.empty()) {
                    std::size_t cut = wbs.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(wbs[cut]) & 0xC0) == 0x80)
                        --cut;
                    wbs.erase(cut);
                }
            }
        }
        task->SetText(FID_WBS, wbs);
        task->SetText(FID_NAME, wbs);
        task->SetFlag(FID_SUMMARY, 1);
    }
    records.SetOutlineOrder(std::move(outline));
    NumberByPosition(records);
    records.CalculateSummarySchedule();
}
