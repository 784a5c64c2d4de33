/*
 * Builds, checks and rewrites the WBS codes of the outline's tasks, a code being the parent's
 * parts plus one last part. The generator reads the parent's current code and, for each parent,
 * keeps its children, counts of the last parts held by tasks that are not being recoded and, on
 * demand, a ranking for the greatest part. The loops run down the outline, because a child's code
 * is built from its parent's. After a code is written, CodeChanged must be called before that
 * task's siblings are asked about again, and the outline must not change while a generator is in
 * use.
 */
#include "records/ProjectWbsCodes.h"
#include "records/ProjectFields.h"
#include "records/ProjectServices.h"
#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectValueLists.h"
#include "records/ProjectFieldTexts.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/TaskParents.h"
#include "records/TextPieces.h"
#include "records/WbsCodeGenerator.h"
#include "structure/ValueList.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

std::vector<std::string> SplitWith(const CValueList& mask, const std::string& code)
{
    std::vector<std::string> parts;
    mask.SplitCode(code, parts);
    return parts;
}


// The character type the mask sets for one level, counted from 0. GetMaskRule also writes a
// separator and a length, which are not needed here.
int LevelType(const CValueList& mask, int level)
{
    int type = MST_CHARACTERS;
    char32_t separator = '.';
    int length = 0;
    mask.GetMaskRule(level, level, type, separator, length);
    return type;
}

// Whether a task's code has one part per level and begins with all the parts of its parent's code.
bool IsCodeUnderParent(const CProjectTaskList& taskList, const CProjectValueLists& valueLists, int index, int parent)
{
    // The project summary task has no parent to be compared with.
    if (index == 0)
        return true;
    if (index < 0 || parent < 0)
        return false;
    const CValueList* mask = valueLists.FindValueList(FID_WBS);
    const auto split = [&](const std::string& code) {
        std::vector<std::string> parts;
        if (mask)
            mask->SplitCode(code, parts);
        else
            SplitString('.', code, parts);
        return parts;
    };
    const CTaskData* task = taskList.Tasks()[static_cast<std::size_t>(index)];
    const CTaskData* above = taskList.Tasks()[static_cast<std::size_t>(parent)];
    const std::vector<std::string> own = split(task->GetText(FID_WBS));
    // The project summary task's own code is no part of its children's codes, so they are held
    // against an empty list.
    const std::vector<std::string> parentParts =
        parent == 0 ? std::vector<std::string>() : split(above->GetText(FID_WBS));
    // The counts come first: a parent sits at a lower level than its child, so with both counts
    // right own is the longer list and std::equal cannot read past its end. At level 2 under "2",
    // the code "2.3" passes, "2.3.1" fails on the count and "3.1" on the comparison.
    if (static_cast<int>(own.size()) != task->OutlineLevel() ||
        static_cast<int>(parentParts.size()) != above->OutlineLevel())
        return false;
    return std::equal(parentParts.begin(), parentParts.end(), own.begin());
}

// The number a last part writes when it is a position among `count` children in decimal ("1" up
// to the count, without leading zeros); 0 for any other part. No other text equals such a part
// without case.
std::size_t DecimalPosition(std::string_view part, std::size_t count)
{
    // Nine digits at most keep the value from overflowing. With 12 children "7" gives 7, while
    // "07", "13" and "b" give 0 and are counted by their text instead.
    if (part.empty() || part.size() > 9 || part.front() == '0')
        return 0;
    std::size_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value <= count ? value : 0;
}

// Indexes 1.. of the tasks whose codes are not under their parents' codes.
std::vector<int> TasksWithStrayCodes(const CProjectTaskList& taskList, const CProjectValueLists& valueLists)
{
    // The parents are fetched in one call instead of one walk per task. The result rises by index,
    // so RegenerateStrayWBSCodes comes to a stray parent before its children.
    const std::vector<int> parents = TaskParentIndexes(taskList);
    std::vector<int> stray;
    for (int i = 1; i < taskList.GetTaskCount(); ++i)
        if (!IsCodeUnderParent(taskList, valueLists, i, parents[static_cast<std::size_t>(i)]))
            stray.push_back(i);
    return stray;
}


} // namespace

CWbsCodeGenerator::CWbsCodeGenerator(const CProjectSettings& settings, const CProjectTaskList& taskList,
                                     const CProjectValueLists& valueLists, const std::vector<TaskKey>* keys)
    : m_settings(settings), m_taskList(taskList), m_valueLists(valueLists)
{
    // The listed tasks are about to be recoded, so their present codes must not block a number.
    // Without a list every sibling's code counts as taken.
    if (keys)
        m_keys.insert(keys->begin(), keys->end());
}

// Letter levels are written in style 3, other levels in style 0. Generating and shifting both ask
// here, so a shifted sibling is compared in the form in which its number would have been
// generated.
int CWbsCodeGenerator::NumberStyle(const CValueList& mask, int level)
{
    int type = MST_CHARACTERS;
    char32_t separator = '.';
    int length = 0;
    mask.GetMaskRule(level, level, type, separator, length);
    return type == MST_UPPERCASE || type == MST_LOWERCASE ? 3 : 0;
}

// On a miss, Parent() enters all direct children of the parent found, so the siblings are answered
// from the cache afterwards.
int CWbsCodeGenerator::ParentOf(int index)
{
    const auto it = m_parentOf.find(index);
    if (it != m_parentOf.end())
        return it->second;
    const int parent = m_taskList.FindParentTask(index);
    if (parent >= 0)
        Parent(parent);
    return parent;
}

// Adds one part to the parent's current code. While codes are generated, this is the task's
// position, or the part after the greatest one when a sibling that keeps its code already has that
// position. Otherwise it is the part after the greatest one known. `positional` becomes 1 only
// when the plain position was used. For the third child, with siblings fixed at "3" and "7", "3"
// is taken and the code ends in the part after "7".
std::string CWbsCodeGenerator::Generate(int index, int* positional)
{
    if (positional)
        *positional = 0;
    if (index < 0 || index >= m_taskList.GetTaskCount())
        return {};
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    const int parent = ParentOf(index);
    if (parent < 0) {
        TV_CHECK(index == 0);
        return mask && mask->HasMask() ? mask->GetPrefix() : std::string("0");
    }
    const std::string parentCode = parent == 0 ? std::string() : m_taskList.Tasks()[parent]->GetText(FID_WBS);
    // No part is added without a mask, or below the first level while auto suffix is off: the
    // result is then the parent's code, which is empty for a first-level task.
    if (!mask || (parent != 0 && !mask->GetAutoSuffix()))
        return parentCode;
    // The parent's part count is also the mask level of the new part, counted from 0: under "2.1"
    // n is 2, the third level.
    std::vector<std::string> parts = SplitWith(*mask, parentCode);
    const int n = static_cast<int>(parts.size());
    SParent& info = Parent(parent);
    std::string t;
    if (m_settings.IsGeneratingWBSCodes()) {
        const int position = PositionOf(info, index);
        // PositionOf counts from 0, the codes from 1.
        t = FormatNumberStyle(position + 1, NumberStyle(*mask, n));
        if (positional)
            *positional = 1;
        if (HasConflict(*mask, info, position, n, t)) {
            // The sibling that caused the conflict is ranked too, so there is a part to go on
            // from.
            t = GreatestLastPart(*mask, info, position);
            NextCodeValue(t, 0);
            if (positional)
                *positional = 0;
        }
    } else {
        // m collects the greatest part from both the values the mask holds under the parent and
        // the codes of the children, so that the new part goes beyond both. The task's own present
        // code is among them.
        std::string m;
        std::vector<std::string> values;
        mask->GetChildValues(parts, values);
        for (const std::string& value : values)
            if (CodePartGreater(value, m))
                m = value;
        for (int child : info.children) {
            const std::vector<std::string> childParts =
                SplitWith(*mask, m_taskList.Tasks()[child]->GetText(FID_WBS));
            if (static_cast<int>(childParts.size()) > n && CodePartGreater(childParts[n], m))
                m = childParts[n];
        }
        if (m.empty()) {
            // Nothing to go on from, so the level starts at "a" or "1" by its type.
            const int type = LevelType(*mask, n);
            t = type == MST_UPPERCASE || type == MST_LOWERCASE ? "a" : "1";
        } else {
            t = m;
            NextCodeValue(t, 0);
        }
    }
    parts.push_back(t);
    return mask->JoinCode(parts, -1);
}

// The index of the task's parent follows the new code: the task's entries are replaced. The
// counts hold only tasks that the operation does not recode, so a recoded task's new code
// touches the index only once the parent's last parts are ranked.
void CWbsCodeGenerator::CodeChanged(int index)
{
    if (index < 0 || index >= m_taskList.GetTaskCount())
        return;
    // A parent not looked at so far has nothing cached; its first use reads the texts as they are
    // then.
    const auto it = m_parentOf.find(index);
    if (it == m_parentOf.end())
        return;
    SParent& info = m_parents[it->second];
    if (!info.indexed)
        return;
    const int position = PositionOf(info, index);
    if (info.state[static_cast<std::size_t>(position)].listed && !info.ranked)
        return;
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    // Codes cannot be split without a mask, so the index is given up and the next conflict check
    // builds it again.
    if (!mask) {
        info.indexed = false;
        return;
    }
    // The old part must go before the new one comes: adding does not count a child that is still
    // marked as fixed.
    Track(*mask, info, position, false);
    Track(*mask, info, position, true);
}

// Collects the direct children once, walking from the parent to the first task at its level or
// above. They come in rising outline order, which the binary search of PositionOf needs. A
// collected list is not refreshed, so the outline's order and levels must stay put.
CWbsCodeGenerator::SParent& CWbsCodeGenerator::Parent(int parent)
{
    auto [it, added] = m_parents.try_emplace(parent);
    SParent& info = it->second;
    if (added) {
        const int level = m_taskList.GetTaskLevelAt(parent);
        for (int k = parent + 1; k < m_taskList.GetTaskCount(); ++k) {
            const int l = m_taskList.GetTaskLevelAt(k);
            if (l <= level)
                break;
            if (l == level + 1) {
                info.children.push_back(k);
                m_parentOf[k] = parent;
            }
        }
    }
    return info;
}

bool CWbsCodeGenerator::IsListed(int index) const
{
    return m_keys.count(m_taskList.Tasks()[index]->UniqueId()) != 0;
}

// The child's place in the sorted list, from 0: with children 10, 14 and 19, child 14 has position
// 1. The result means a position only for a task that is in the list.
int CWbsCodeGenerator::PositionOf(const SParent& info, int child)
{
    return static_cast<int>(std::lower_bound(info.children.begin(), info.children.end(), child) - info.children.begin());
}

// Puts the greatest part at the top of the heap: "10" stands above "9" by its length, "B" above
// "a" by its text without case.
bool CWbsCodeGenerator::SRankOrder::operator()(const SRanked& a, const SRanked& b) const
{
    // The order of CodePartGreater (length first, then the text without case), reversed for
    // the heap, with the length measured once per entry.
    if (a.length != b.length)
        return a.length < b.length;
    if (const int c = CompareNoCase(a.part, b.part); c != 0)
        return c < 0;
    // Among equal parts the child that comes first in the outline stands on top, so the order has
    // no ties between children.
    return a.position > b.position;
}

// Fails unless the code has exactly one part more than the parent's had when the parent was
// indexed. The parts before the last are not compared, so a child that still carries its parent's
// former code is counted as well.
bool CWbsCodeGenerator::LastPartOf(const CValueList& mask, const SParent& info, int child, std::string& part) const
{
    std::vector<std::string> parts = SplitWith(mask, m_taskList.Tasks()[child]->GetText(FID_WBS));
    if (parts.size() != info.partCount + 1)
        return false;
    part = std::move(parts.back());
    return true;
}

// Builds the counts at first use, and again when the parent's code has a different number of
// parts. A new parent code with the same number of parts changes nothing here, because just the
// children's last parts are kept.
void CWbsCodeGenerator::Index(const CValueList& mask, SParent& info, int n)
{
    if (info.indexed && info.partCount == static_cast<std::size_t>(n))
        return;
    info.fixedParts.clear();
    // One place more than there are children: DecimalPosition answers 0 for a part that is no
    // position, so place 0 is not used.
    info.positionCounts.assign(info.children.size() + 1, 0);
    info.ranking.clear();
    info.rankedCount = 0;
    info.ranked = false;
    info.indexed = true;
    info.partCount = static_cast<std::size_t>(n);
    info.state.assign(info.children.size(), SChild());
    for (std::size_t k = 0; k < info.children.size(); ++k) {
        info.state[k].listed = IsListed(info.children[k]);
        // Tasks to be recoded stay out of the counts. The ranking was switched off above, so Track
        // does no more than count here.
        if (!info.state[k].listed)
            Track(mask, info, static_cast<int>(k), true);
    }
}

// Ranks every child with a part at this level, including those to be recoded, so a part that
// follows the greatest also lies beyond codes not yet replaced. Filling the vector first and
// ordering it once is cheaper than pushing entry by entry.
void CWbsCodeGenerator::Rank(const CValueList& mask, SParent& info)
{
    if (info.ranked)
        return;
    info.ranked = true;
    // Room for every child's entry and as many replaced ones before the ranking is rebuilt.
    info.ranking.reserve(2 * info.children.size() + 64);
    for (std::size_t k = 0; k < info.children.size(); ++k) {
        std::string part;
        if (LastPartOf(mask, info, info.children[k], part)) {
            const std::size_t length = Utf8Length(part);
            info.ranking.push_back({std::move(part), length, static_cast<int>(k), ++info.lastStamp});
            // The stamp ties the child to its one valid entry; 0 stands for no entry.
            info.state[k].stamp = info.lastStamp;
            ++info.rankedCount;
        }
    }
    std::make_heap(info.ranking.begin(), info.ranking.end(), SRankOrder());
}

// Adds step to the number of fixed children with this part and returns the result; a step of 0
// just asks. Plain positions are counted in an array, which spares the lower-casing and the map
// look-up. The array's size is set by Index and stays until the next one, so a part is taken off
// in the same place where it was added.
int CWbsCodeGenerator::CountFixed(SParent& info, const std::string& part, int step)
{
    if (const std::size_t position = DecimalPosition(part, info.positionCounts.size() - 1); position != 0)
        return info.positionCounts[position] += step;
    // Asking goes through find, so that it leaves no empty entry in the map.
    if (step == 0) {
        const auto it = info.fixedParts.find(Utf8LowerCase(part));
        return it == info.fixedParts.end() ? 0 : it->second;
    }
    const auto [it, added] = info.fixedParts.try_emplace(Utf8LowerCase(part), 0);
    const int count = it->second += step;
    if (count <= 0)
        info.fixedParts.erase(it);
    return count;
}

// A new code or a removal changes the child's stamp, which makes its old entry stale without a
// search through the heap.
bool CWbsCodeGenerator::IsCurrent(const SParent& info, const SRanked& entry)
{
    return info.state[static_cast<std::size_t>(entry.position)].stamp == entry.stamp;
}

// Has to run before the top of the heap is read, since stale entries are otherwise left where they
// are. Once they outnumber the valid ones by more than 64, the heap is rebuilt without them: with
// 10 valid entries, when it holds more than 84.
void CWbsCodeGenerator::DropReplaced(SParent& info)
{
    std::vector<SRanked>& heap = info.ranking;
    if (heap.size() > 2 * info.rankedCount + 64) {
        std::erase_if(heap, [&info](const SRanked& entry) { return !IsCurrent(info, entry); });
        std::make_heap(heap.begin(), heap.end(), SRankOrder());
    }
    while (!heap.empty() && !IsCurrent(info, heap.front())) {
        std::pop_heap(heap.begin(), heap.end(), SRankOrder());
        heap.pop_back();
    }
}

// Takes a child out of the counts and the ranking, or enters it by its present text. A child whose
// code has the wrong number of parts is not entered at all.
void CWbsCodeGenerator::Track(const CValueList& mask, SParent& info, int position, bool add)
{
    SChild& child = info.state[static_cast<std::size_t>(position)];
    if (!add) {
        if (child.fixed) {
            // The remembered part is the one that was counted; the task's text may already be the
            // new code.
            CountFixed(info, child.fixedPart, -1);
            child.fixed = false;
            child.fixedPart.clear();
        }
        // The child's entry stays in the ranking until it reaches the top or the ranking is rebuilt.
        if (child.stamp != 0) {
            child.stamp = 0;
            --info.rankedCount;
        }
        return;
    }
    std::string part;
    if (!LastPartOf(mask, info, info.children[static_cast<std::size_t>(position)], part))
        return;
    if (!child.listed && !child.fixed) {
        CountFixed(info, part, 1);
        child.fixed = true;
        child.fixedPart = part;
    }
    if (info.ranked) {
        const std::size_t length = Utf8Length(part);
        info.ranking.push_back({std::move(part), length, position, ++info.lastStamp});
        std::push_heap(info.ranking.begin(), info.ranking.end(), SRankOrder());
        // A child whose entry is merely replaced is in the number already.
        if (child.stamp == 0)
            ++info.rankedCount;
        child.stamp = info.lastStamp;
    }
}

// A child that the operation does not recode already has the wanted last part.
bool CWbsCodeGenerator::HasConflict(const CValueList& mask, SParent& info, int position, int n, const std::string& t)
{
    // Has to come first: it sets up the counts and the child states read below, for codes of n + 1
    // parts.
    Index(mask, info, n);
    int count = CountFixed(info, t, 0);
    if (count == 0)
        return false;
    // The task's own part is no conflict. If it alone holds "3" and its position asks for "3", the
    // count of 1 drops to 0.
    if (const SChild& own = info.state[static_cast<std::size_t>(position)]; own.fixed && EqualNoCase(own.fixedPart, t))
        --count;
    return count > 0;
}

// The greatest last part among the other children; "" when none has one. Ranked on first need,
// after HasConflict has indexed the parent.
std::string CWbsCodeGenerator::GreatestLastPart(const CValueList& mask, SParent& info, int position)
{
    Rank(mask, info);
    DropReplaced(info);
    std::vector<SRanked>& heap = info.ranking;
    if (heap.empty())
        return {};
    // The top belongs to another child and, after DropReplaced, is a valid entry.
    if (heap.front().position != position)
        return heap.front().part;
    // The task itself ranks first: the answer is the next entry; its own goes back afterwards.
    std::pop_heap(heap.begin(), heap.end(), SRankOrder());
    SRanked own = std::move(heap.back());
    heap.pop_back();
    // With the task's own entry out, a stale one may have come to the top.
    DropReplaced(info);
    std::string greatest = heap.empty() ? std::string() : heap.front().part;
    heap.push_back(std::move(own));
    std::push_heap(heap.begin(), heap.end(), SRankOrder());
    return greatest;
}

// The mask's auto suffix has to follow the setting: with it off, Generate gives tasks below the
// first level just their parent's code, even while codes are generated.
void CProjectWbsCodes::SetGenerateWbsCodes(int flag)
{
    m_settings.SetGenerateWbsCodes(flag);
    if (CValueList* list = m_valueLists.FindValueList(FID_WBS))
        list->SetAutoSuffix(flag);
}

// Each call starts a new generator and scans the siblings again. A loop over many tasks should
// keep one generator and report its changes, as the methods below do.
std::string CProjectWbsCodes::GenerateWBSCode(int index, const std::vector<TaskKey>* keys, int* positional) const
{
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, keys);
    return generator.Generate(index, positional);
}

bool CProjectWbsCodes::IsWBSCodeGenerated(int index) const
{
    const CTaskData* task = m_taskList.GetTaskDataAt(index);
    return task && m_settings.IsGeneratingWBSCodes() && task->GetText(FID_WBS) == GenerateWBSCode(index, nullptr);
}

// Counts the parent's children up to and including the task: the third child with prefix "2."
// gives "2.3". The number is decimal whatever the mask says about the level.
std::string CProjectWbsCodes::GetPositionalWBSCode(int index, int parentIndex, const std::string& prefix) const
{
    int position = 0;
    for (int k = m_taskList.FindFirstChildTask(parentIndex); k >= 0 && k <= index;
         k = m_taskList.FindNextSiblingTask(k))
        ++position;
    return prefix + std::to_string(position);
}

bool CProjectWbsCodes::IsWBSCodePositional(int index, int parentIndex, const std::string& prefix) const
{
    const CTaskData* task = m_taskList.GetTaskDataAt(index);
    return task && m_settings.IsGeneratingWBSCodes() &&
           task->GetText(FID_WBS) == GetPositionalWBSCode(index, parentIndex, prefix);
}

// Changes no code; it adds to `keys` the task and its later siblings whose codes match their
// positions, in the form RenumberWBSCodesByPosition takes. It compares with the positions of the
// moment, so it belongs before an edit that moves the siblings: afterwards their codes no longer
// match.
void CProjectWbsCodes::RenumberSiblingWBSCodes(int index, std::vector<TaskKey>& keys) const
{
    if (!m_settings.IsGeneratingWBSCodes() || index < 0 || index >= m_taskList.GetTaskCount())
        return;
    const int parent = m_taskList.FindParentTask(index);
    std::string prefix;
    if (parent < 0) {
        TV_CHECK(index == 0);
        const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
        if (mask && mask->HasMask())
            prefix = mask->GetPrefix();
    } else if (parent > 0) {
        prefix = m_taskList.Tasks()[parent]->GetText(FID_WBS) + ".";
    }
    // The position of the first task, then one more per sibling walked.
    int position = 0;
    if (parent >= 0) {
        for (int k = m_taskList.FindFirstChildTask(parent); k >= 0 && k <= index; k = m_taskList.FindNextSiblingTask(k))
            ++position;
    } else {
        position = 1;
    }
    std::unordered_set<TaskKey> listed(keys.begin(), keys.end());
    for (int k = index; k >= 0; k = m_taskList.FindNextSiblingTask(k), ++position) {
        const CTaskData* task = m_taskList.Tasks()[k];
        // Other codes are passed over without ending the walk: starting at the second of "1", "2",
        // "X", "4", it takes "2" and "4".
        if (task->GetText(FID_WBS) != prefix + std::to_string(position))
            continue;
        // A sibling already in the list ends the walk, which also keeps keys from being entered
        // twice.
        if (!listed.insert(task->UniqueId()).second)
            break;
        keys.push_back(task->UniqueId());
    }
}

// Here every place of the outline counts, so each place is its own answer.
void CProjectWbsCodes::ShiftSiblingWBSCodes(int index, int delta)
{
    ShiftSiblingWBSCodesAmong(index, m_taskList.FindParentTask(index), delta, [](int place) { return place; });
}

// Moves the numbers of the siblings after `index` by delta, together with their subtrees.
// `remaining` gives the first place that counts, from the given place on, and the task count or
// more when there is none. An answer below the given place would keep the loops from ending.
void CProjectWbsCodes::ShiftSiblingWBSCodesAmong(int index, int parent, int delta,
                                                 const std::function<int(int)>& remaining)
{
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (parent < 0 || !mask)
        return;
    tvplatform::WaitCursor wait(m_services.Ui());
    const int count = m_taskList.GetTaskCount();
    auto levelAt = [&](int place) { return m_taskList.GetTaskLevelAt(place); };
    // The next counted place at the same level; a place at a lower level means that the parent's
    // children have ended.
    auto nextSibling = [&](int place) {
        const int level = levelAt(place);
        for (int k = remaining(place + 1); k < count; k = remaining(k + 1)) {
            const int l = levelAt(k);
            if (l < level)
                return -1;
            if (l == level)
                return k;
        }
        return -1;
    };
    const int first = parent + 1 < count ? remaining(parent + 1) : count;
    int position = 0;
    for (int c = first < count && levelAt(first) == levelAt(parent) + 1 ? first : -1; c >= 0; c = nextSibling(c)) {
        // Children up to `index` are counted though they are not changed, so that the later ones
        // get their true positions.
        ++position;
        if (c <= index)
            continue;
        std::vector<std::string> parts = SplitWith(*mask, m_taskList.Tasks()[c]->GetText(FID_WBS));
        const std::size_t n = parts.size();
        if (n == 0)
            continue;
        const int style = CWbsCodeGenerator::NumberStyle(*mask, static_cast<int>(n) - 1);
        // With a positive delta the position already includes the added tasks, with a negative one
        // it still includes those to be closed up. At position 4, delta 1 expects "3" and writes
        // "4"; delta -1 expects "4" and writes "3".
        const std::string oldValue = FormatNumberStyle(delta > 0 ? position - delta : position, style);
        const std::string newValue = FormatNumberStyle(delta > 0 ? position : position + delta, style);
        // A sibling that does not hold the expected number keeps its code, and so does its
        // subtree.
        if (!EqualNoCase(parts.back(), oldValue))
            continue;
        parts.back() = newValue;
        const std::string code = mask->JoinCode(parts, -1);
        TV_CHECK(code != m_taskList.Tasks()[c]->GetText(FID_WBS));
        m_fields.SetTextField(m_taskList.Tasks()[c], FID_WBS, code);
        const int level = levelAt(c);
        // Beneath the sibling just the part at its level is replaced: when "3" becomes "4",
        // "3.2.1" becomes "4.2.1". Codes too short to have that part stay.
        for (int k = remaining(c + 1); k < count && levelAt(k) > level; k = remaining(k + 1)) {
            std::vector<std::string> sub = SplitWith(*mask, m_taskList.Tasks()[k]->GetText(FID_WBS));
            if (sub.size() < n)
                continue;
            sub[n - 1] = newValue;
            m_fields.SetTextField(m_taskList.Tasks()[k], FID_WBS, mask->JoinCode(sub, -1));
        }
    }
    m_services.Ui().SetStatusText(tvplatform::ReadyStatusText());
}

void CProjectWbsCodes::ShiftWBSCodesAfterTasks(const std::vector<TaskKey>& keys)
{
    for (TaskKey key : keys) {
        // Looked up by key each time; the test below leaves out keys not in the outline (-1) and
        // the project summary task (0).
        const int index = m_taskList.FindTaskIndexByUid(key);
        if (index > 0)
            ShiftSiblingWBSCodes(index, 1);
    }
}

// Gives the code back as it is unless a sibling has the same last part without regard to case.
// Then the last part becomes the one after the greatest among the siblings: "3" beside "3" and "7"
// goes on from "7". A task without a parent, or a code without parts, is not checked.
std::string CProjectWbsCodes::MakeWBSCodeUniqueAmongSiblings(int index, const std::string& code) const
{
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (!TV_CHECK(mask != nullptr))
        return code;
    std::vector<std::string> parts = SplitWith(*mask, code);
    if (parts.empty())
        return code;
    const int parent = m_taskList.FindParentTask(index);
    if (parent < 0)
        return code;
    std::string m;
    bool taken = false;
    for (int s = m_taskList.FindFirstChildTask(parent); s >= 0; s = m_taskList.FindNextSiblingTask(s)) {
        if (s == index)
            continue;
        const std::vector<std::string> other = SplitWith(*mask, m_taskList.Tasks()[s]->GetText(FID_WBS));
        // Last parts can be compared only between codes of the same depth.
        if (other.size() != parts.size())
            continue;
        if (CodePartGreater(other.back(), m))
            m = other.back();
        if (EqualNoCase(other.back(), parts.back()))
            taken = true;
    }
    if (!taken)
        return code;
    // m cannot be empty here, since the sibling that has the part was compared as well.
    NextCodeValue(m, 0);
    parts.back() = m;
    return mask->JoinCode(parts, -1);
}

// Decides whether the codes can go on being generated. One code that does not continue its
// parent's is enough to turn generation off in an unlinked project, unless the codes count as
// verified. If they are not generated, the codes in use become values of the list.
void CProjectWbsCodes::VerifyGeneratedWBSCodes()
{
    if (m_settings.IsLinkedToMsProject()) {
        if (m_taskList.GetTaskCount() > 0 && m_fieldTexts.TaskFieldTextByIndex(0, FID_WBS, 0) != "0")
            m_wbsCodesVerified = 1;
        // This turns on the setting and the mask's auto suffix, but for a linked project the end
        // of the method switches the auto suffix off again, leaving the setting on.
        SetGenerateWbsCodes(1);
    }
    if (m_settings.GetGenerateWbsCodes() && !m_settings.IsLinkedToMsProject() && !m_wbsCodesVerified) {
        if (!TasksWithStrayCodes(m_taskList, m_valueLists).empty())
            SetGenerateWbsCodes(0);
    }
    if (m_settings.GetGenerateWbsCodes() && !m_settings.IsLinkedToMsProject())
        return;
    if (CValueList* list = m_valueLists.FindValueList(FID_WBS)) {
        for (const CTaskData* task : m_taskList.Tasks()) {
            const std::string& code = task->GetText(FID_WBS);
            if (!code.empty())
                list->AddValue(code, std::string(), false, true);
        }
        list->SetAutoSuffix(0);
    }
}

// Records the tasks whose codes differ from the generated ones, each with its last part, so that
// ApplyRegeneratedWBSCodes can put these parts back. The two lists run in parallel: lastParts[i]
// belongs to keys[i]. Both are emptied even when nothing is generated.
void CProjectWbsCodes::ComputeRegeneratedWBSCodes(std::vector<TaskKey>& keys, std::vector<std::string>& lastParts) const
{
    keys.clear();
    lastParts.clear();
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (!m_settings.IsGeneratingWBSCodes() || !mask || !mask->GetAutoSuffix())
        return;
    std::unordered_set<TaskKey> listed;
    // No code is written in this loop, so one generator serves all tasks without CodeChanged.
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, nullptr);
    for (int i = 0; i < m_taskList.GetTaskCount(); ++i) {
        const CTaskData* task = m_taskList.Tasks()[i];
        if (task->GetText(FID_WBS) == generator.Generate(i, nullptr) || listed.count(task->UniqueId()))
            continue;
        const std::vector<std::string> parts = SplitWith(*mask, task->GetText(FID_WBS));
        if (parts.empty())
            continue;
        listed.insert(task->UniqueId());
        keys.push_back(task->UniqueId());
        lastParts.push_back(parts.back());
    }
}

// Gives every task its generated code, but keeps a recorded last part where the mask allows it at
// that level. Going down the outline matters: Generate reads the parent's text, which has to be
// the new one by then.
void CProjectWbsCodes::ApplyRegeneratedWBSCodes(const std::string& oldPrefix, const std::vector<TaskKey>& keys,
                                               const std::vector<std::string>& lastParts)
{
    CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (!m_settings.IsGeneratingWBSCodes() || !mask || !mask->GetAutoSuffix())
        return;
    tvplatform::WaitCursor wait(m_services.Ui());
    std::unordered_map<TaskKey, std::string> wanted;
    for (std::size_t i = 0; i < keys.size() && i < lastParts.size(); ++i) {
        // With "P-" as the old prefix, a recorded "P-3" is put back as "3". If a key comes twice,
        // emplace keeps the first part.
        std::string part = lastParts[i];
        if (!oldPrefix.empty() && part.starts_with(oldPrefix))
            part.erase(0, oldPrefix.size());
        wanted.emplace(keys[i], part);
    }
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, nullptr);
    for (int i = 0; i < m_taskList.GetTaskCount(); ++i) {
        CTaskData* task = m_taskList.Tasks()[i];
        std::string code = generator.Generate(i, nullptr);
        const auto it = wanted.find(task->UniqueId());
        // The project summary task takes its generated code even if a part was recorded for it.
        if (it != wanted.end() && i > 0) {
            std::vector<std::string> parts = SplitWith(*mask, code);
            if (parts.empty())
                parts.emplace_back();
            if (mask->PartFitsMask(it->second, std::string(), static_cast<int>(parts.size()) - 1)) {
                parts.back() = it->second;
                code = mask->JoinCode(parts, -1);
            }
        }
        if (code != task->GetText(FID_WBS)) {
            m_fields.SetTextField(task, FID_WBS, code);
            // Has to follow the write, because the generator reads the new part from the task's
            // text.
            generator.CodeChanged(i);
        }
    }
    m_services.Ui().SetStatusText(tvplatform::ReadyStatusText());
}

void CProjectWbsCodes::RenumberWBSCodesByPosition(const std::vector<TaskKey>& keys, int regenerate)
{
    if (keys.empty() || !m_settings.IsGeneratingWBSCodes() || !m_valueLists.FindValueList(FID_WBS))
        return;
    RenumberWBSCodesAt(keys, FindIndexesOfKeys(m_taskList, keys), regenerate);
}

// `indexes` runs in parallel with `keys` and must be at least as long; a place below 0 is skipped.
// A task that gets a new code passes it on to its whole subtree, while one whose code is already
// right is left alone with everything beneath it.
void CProjectWbsCodes::RenumberWBSCodesAt(const std::vector<TaskKey>& keys, const std::vector<int>& indexes,
                                          int regenerate)
{
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (keys.empty() || !m_settings.IsGeneratingWBSCodes() || !mask)
        return;
    tvplatform::WaitCursor wait(m_services.Ui());
    // The generator is given the keys so that tasks of the same run do not block one another: when
    // "3" has to become "4", the task that still holds "4" and is recoded later is no conflict.
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, &keys);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const int index = indexes[k];
        if (index < 0 || generator.ParentOf(index) < 0)
            continue;
        CTaskData* task = m_taskList.Tasks()[static_cast<std::size_t>(index)];
        const std::string generated = generator.Generate(index, nullptr);
        if (generated == task->GetText(FID_WBS))
            continue;
        const std::vector<std::string> generatedParts = SplitWith(*mask, generated);
        const std::string lastPart = generatedParts.empty() ? std::string() : generatedParts.back();
        m_fields.SetTextField(task, FID_WBS, generated);
        const int level = task->OutlineLevel();
        int end = index + 1;
        while (end < m_taskList.GetTaskCount() && m_taskList.GetTaskLevelAt(end) > level)
            ++end;
        generator.CodeChanged(index);
        // The subtree is walked in outline order, so the task before shares with the next one all
        // the parts above its last. When "3" becomes "2", "3.1" turns into "2.1", "3.1.5" takes 2
        // and 1 from it and "3.2" takes the 2 from "2.1.5".
        std::vector<std::string> previous = generatedParts;
        for (int k = index + 1; k < end; ++k) {
            CTaskData* sub = m_taskList.Tasks()[static_cast<std::size_t>(k)];
            std::vector<std::string> parts = SplitWith(*mask, sub->GetText(FID_WBS));
            for (std::size_t j = 0; j + 1 < parts.size() && j < previous.size(); ++j)
                parts[j] = previous[j];
            std::string code;
            // A code with one part per level keeps its own last part. Any other, or every one when
            // `regenerate` is set, is generated anew.
            if (!regenerate && static_cast<int>(parts.size()) == sub->OutlineLevel()) {
                // The recoded task's code has more parts than this one, so it cannot be its
                // beginning; the code stays.
                if (generatedParts.size() > parts.size()) {
                    code = sub->GetText(FID_WBS);
                } else {
                    if (level >= 1 && static_cast<std::size_t>(level) <= parts.size())
                        parts[static_cast<std::size_t>(level) - 1] = lastPart;
                    code = mask->JoinCode(parts, -1);
                }
            } else {
                code = generator.Generate(k, nullptr);
            }
            if (code != sub->GetText(FID_WBS)) {
                m_fields.SetTextField(sub, FID_WBS, code);
                generator.CodeChanged(k);
            }
            // Split from the final code, kept or new, because the next task takes its leading
            // parts from here.
            previous = SplitWith(*mask, code);
        }
    }
    m_services.Ui().SetStatusText(tvplatform::ReadyStatusText());
}

// Fits the codes of a task and its subtree to a new level. The task gets its generated code,
// followed by the parts its old code had beyond `oldLevel`; the tasks beneath keep as many of
// their own last parts as the mask accepts.
void CProjectWbsCodes::RewriteSubtreeWBSCodes(TaskKey key, int oldLevel)
{
    const int index = m_taskList.FindTaskIndexByUid(key);
    CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (index < 0 || !mask)
        return;
    tvplatform::WaitCursor wait(m_services.Ui());
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, nullptr);
    CTaskData* task = m_taskList.Tasks()[index];
    const std::vector<std::string> base = SplitWith(*mask, generator.Generate(index, nullptr));
    std::vector<std::string> current = SplitWith(*mask, task->GetText(FID_WBS));
    // Drops the parts that stood for the old levels. The bounds keep the erase within the code
    // when oldLevel is negative or greater than the number of parts.
    current.erase(current.begin(),
                  current.begin() +
                      std::min<std::ptrdiff_t>(std::max(0, oldLevel), static_cast<std::ptrdiff_t>(current.size())));
    std::vector<std::string> head = base;
    head.insert(head.end(), current.begin(), current.end());
    // The generator need not hear of this write: the loop below asks about the children of this
    // task and of deeper ones, not about its siblings.
    m_fields.SetTextField(task, FID_WBS, mask->JoinCode(head, -1));
    const int level = task->OutlineLevel();
    for (int k = index + 1; k < m_taskList.GetTaskCount() && m_taskList.GetTaskLevelAt(k) > level; ++k) {
        CTaskData* sub = m_taskList.Tasks()[k];
        std::vector<std::string> parts = SplitWith(*mask, generator.Generate(k, nullptr));
        const std::vector<std::string> own = SplitWith(*mask, sub->GetText(FID_WBS));
        const std::size_t v = parts.size();
        const std::size_t c = own.size();
        // Old and new parts are lined up at their ends. If "3" moves in to "2.1", its child "3.4"
        // has two parts for three places: 3 and 4 go to the last two, then the head puts 2 and 1
        // in front, giving "2.1.4". If the old code is longer, its first parts are left out.
        std::size_t ownAt = c > v ? c - v : 0;
        for (std::size_t baseAt = c < v ? v - c : 0; baseAt < v; ++baseAt) {
            // A part the mask refuses at this level is tried at the next one, and the generated
            // part stays here.
            if (ownAt < c && mask->PartFitsMask(own[ownAt], std::string(), static_cast<int>(baseAt))) {
                parts[baseAt] = own[ownAt];
                ++ownAt;
            }
        }
        for (std::size_t j = 0; j < head.size() && j < v; ++j)
            parts[j] = head[j];
        m_fields.SetTextField(sub, FID_WBS, mask->JoinCode(parts, -1));
        generator.CodeChanged(k);
    }
    m_services.Ui().SetStatusText(tvplatform::ReadyStatusText());
}

// Puts the parent's current code in front of the task's own last part: under a parent that is now
// "5", "3.2" becomes "5.2". If the number of parts differs, the whole generated code is taken.
// Empty codes stay empty.
void CProjectWbsCodes::ReprefixWBSCodeWith(CWbsCodeGenerator& generator, int index)
{
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    CTaskData* task = m_taskList.GetTaskDataAt(index);
    if (!mask || !task || task->GetText(FID_WBS).empty())
        return;
    std::vector<std::string> generated = SplitWith(*mask, generator.Generate(index, nullptr));
    const std::vector<std::string> own = SplitWith(*mask, task->GetText(FID_WBS));
    if (generated.size() == own.size() && !own.empty())
        generated.back() = own.back();
    m_fields.SetTextField(task, FID_WBS, mask->JoinCode(generated, -1));
    generator.CodeChanged(index);
}

void CProjectWbsCodes::ReprefixWBSCode(int index)
{
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, nullptr);
    ReprefixWBSCodeWith(generator, index);
}

// Recodes the places from `first` up to, but not including, `end`. Rising order matters, since
// each code is built on the parent's text, which may have been rewritten a step earlier.
void CProjectWbsCodes::ReprefixWBSCodes(int first, int end)
{
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, nullptr);
    for (int k = first; k < end; ++k)
        ReprefixWBSCodeWith(generator, k);
}


bool CProjectWbsCodes::IsWBSCodeUnderParent(int index) const
{
    // IsCodeUnderParent reads the outline by index without an upper check, so the range is tested
    // here.
    if (index < 0 || index >= m_taskList.GetTaskCount())
        return false;
    return IsCodeUnderParent(m_taskList, m_valueLists, index, m_taskList.FindParentTask(index));
}

void CProjectWbsCodes::RegenerateStrayWBSCodes()
{
    const std::vector<int> stray = TasksWithStrayCodes(m_taskList, m_valueLists);
    if (stray.empty())
        return;
    tvplatform::WaitCursor wait(m_services.Ui());
    CWbsCodeGenerator generator(m_settings, m_taskList, m_valueLists, nullptr);
    for (int i : stray) {
        // Generated inside the loop, after any stray parent above has received its new code.
        const std::string code = generator.Generate(i, nullptr);
        if (code != m_taskList.Tasks()[i]->GetText(FID_WBS)) {
            m_fields.SetTextField(m_taskList.Tasks()[i], FID_WBS, code);
            generator.CodeChanged(i);
        }
    }
}

void CProjectWbsCodes::SetTextFieldAt(int index, int field, const std::string& text)
{
    CTaskData* task = m_taskList.GetTaskDataAt(index);
    // Other fields, and WBS codes that the project does not generate, are written without touching
    // the value list or other tasks.
    if (!(m_settings.GetGenerateWbsCodes() && !m_settings.IsLinkedToMsProject() && field == FID_WBS)) {
        m_fields.SetTextField(task, field, text);
        return;
    }
    tvplatform::WaitCursor wait(m_services.Ui());
    if (task) {
        // Has to happen before the write, while the task still holds the code to be renamed.
        if (CValueList* list = m_valueLists.FindValueList(FID_WBS))
            list->RenameValue(task->GetText(FID_WBS), text);
    }
    m_fields.SetTextField(task, field, text);
    if (task) {
        const int next = m_taskList.FindNextSiblingTask(index);
        const int end = next >= 0 ? next : m_taskList.GetTaskCount();
        // Runs after the write, so that the tasks beneath pick up the new code as their beginning.
        ReprefixWBSCodes(index + 1, end);
    }
    m_services.Ui().SetStatusText(tvplatform::ReadyStatusText());
}
