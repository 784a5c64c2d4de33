/*
 * Works out codes and outline numbers for tasks inserted one after another, keeping a summary of
 * one parent's children between calls. Generate asks Locate for the new task's parent and place;
 * Locate carries on from the task coded last or has Read walk the siblings, and Coded then adds
 * the finished code to the summary. Each task thus needs Generate before Coded. Outline numbers
 * take a separate path, where Numbered stores the number that NextOutlineNumber counts on from;
 * Forget empties both.
 */
#include "records/WbsInsertionCodes.h"

#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectValueLists.h"
#include "records/TaskData.h"
#include "records/TextPieces.h"
#include "records/WbsCodeGenerator.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <vector>

void CWbsInsertionCodes::End()
{
    if (m_batches > 0 && --m_batches == 0)
        Forget();
}

void CWbsInsertionCodes::Enable(bool on)
{
    m_enabled = on;
    Forget();
}

void CWbsInsertionCodes::Forget()
{
    // Index -1 and key 0 mean that nothing is kept, so the next Generate reads the siblings again.
    m_parent = SParent();
    m_lastKey = 0;
    m_lastPosition = 0;
    m_numberedKey = 0;
    m_number.clear();
}

// An outline number counts the tasks of each level from the project on; a task at the level of
// the task before it counts one on from that task's number.
bool CWbsInsertionCodes::NextOutlineNumber(int index, std::string& number) const
{
    // The unique id, not the index, ties the stored number to the row before, since insertions
    // shift indices. Index 1 is refused because only the project task stands before it.
    if (!Active() || m_numberedKey == 0 || index <= 1 || index >= m_taskList.GetTaskCount() ||
        m_taskList.Tasks()[static_cast<std::size_t>(index - 1)]->UniqueId() != m_numberedKey ||
        m_taskList.GetTaskLevelAt(index) != m_taskList.GetTaskLevelAt(index - 1) || m_taskList.GetTaskLevelAt(index) < 1)
        return false;
    // Only the part after the last dot counts on: "1.4.9" splits into "1.4." and 9 and gives
    // "1.4.10". A number without a dot is all count.
    const std::size_t dot = m_number.rfind('.');
    const std::size_t start = dot == std::string::npos ? 0 : dot + 1;
    int count = 0;
    for (std::size_t k = start; k < m_number.size(); ++k) {
        // The bound is tested before the multiplication, so the count reaches at most
        // 1,000,000,009 and adding one still fits an int.
        if (m_number[k] < '0' || m_number[k] > '9' || count > 100000000)
            return false;
        count = count * 10 + (m_number[k] - '0');
    }
    if (start == m_number.size())
        return false;
    number = m_number.substr(0, start) + std::to_string(count + 1);
    return true;
}

void CWbsInsertionCodes::Numbered(int index, const std::string& number)
{
    if (!Active() || index <= 0 || index >= m_taskList.GetTaskCount()) {
        Forget();
        return;
    }
    m_numberedKey = m_taskList.Tasks()[static_cast<std::size_t>(index)]->UniqueId();
    m_number = number;
}

// The steps of CWbsCodeGenerator::Generate with generated codes on, the siblings' counts and
// greatest last part read from the kept state.
std::string CWbsInsertionCodes::Generate(int index)
{
    int parent = -1;
    int position = 0;
    // A task more than one level below its parent is none of the parent's children: the
    // generator takes the child at its place for it. Such a task's code is generated alone.
    if (!Active() || !m_settings.IsGeneratingWBSCodes() || index <= 0 || index >= m_taskList.GetTaskCount() ||
        !m_taskList.Tasks()[static_cast<std::size_t>(index)]->GetText(FID_WBS).empty() ||
        !Locate(index, parent, position) || m_taskList.GetTaskLevelAt(index) != m_parent.level + 1) {
        // The kept state will not follow a task coded this way, so it is dropped rather than left
        // one child short.
        Forget();
        return CWbsCodeGenerator(m_settings, m_taskList, m_valueLists, nullptr).Generate(index, nullptr);
    }
    // Set only after Locate, because its Read path calls Forget, which would clear them. Coded
    // uses both to recognise the task and give it its place.
    m_lastKey = m_taskList.Tasks()[static_cast<std::size_t>(index)]->UniqueId();
    m_lastPosition = position;
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    if (!mask || (parent != 0 && !mask->GetAutoSuffix()))
        return m_parent.code;
    std::vector<std::string> parts;
    mask->SplitCode(m_parent.code, parts);
    const int n = static_cast<int>(parts.size());
    // Places count from 0, so the third child tries 3. If two earlier children hold the decimal
    // parts 1 and 3, that clashes, and the successor of 3 makes the new part 4.
    std::string t = FormatNumberStyle(position + 1, CWbsCodeGenerator::NumberStyle(*mask, n));
    // A child already holding the position's part: the successor of the greatest last part.
    if (m_parent.lastParts.count(Utf8LowerCase(t)) != 0) {
        t = m_parent.hasGreatest ? m_parent.greatest : std::string();
        NextCodeValue(t, 0);
    }
    parts.push_back(std::move(t));
    return mask->JoinCode(parts, -1);
}

void CWbsInsertionCodes::Coded(int index)
{
    if (!Active() || m_lastKey == 0 || m_parent.index < 0 || index <= 0 || index >= m_taskList.GetTaskCount() ||
        m_taskList.Tasks()[static_cast<std::size_t>(index)]->UniqueId() != m_lastKey) {
        Forget();
        return;
    }
    std::vector<std::string> parts;
    if (const CValueList* mask = m_valueLists.FindValueList(FID_WBS))
        mask->SplitCode(m_taskList.Tasks()[static_cast<std::size_t>(index)]->GetText(FID_WBS), parts);
    // A code of another depth has no last part to count, yet its task still takes a place, so the
    // holder of the greatest part moves along when it stands at or after that place.
    if (parts.size() == m_parent.partCount + 1)
        Add(parts.back(), m_lastPosition);
    else if (m_parent.hasGreatest && m_lastPosition <= m_parent.greatestPosition)
        ++m_parent.greatestPosition;
    ++m_parent.children;
}

int CWbsInsertionCodes::ParentOfLastCoded(int index) const
{
    const auto& tasks = m_taskList.Tasks();
    if (!Active() || m_lastKey == 0 || m_parent.index < 0 || index <= m_parent.index ||
        index >= m_taskList.GetTaskCount() || tasks[static_cast<std::size_t>(index)]->UniqueId() != m_lastKey ||
        m_taskList.GetTaskLevelAt(index) != m_parent.level + 1 ||
        tasks[static_cast<std::size_t>(m_parent.index)]->UniqueId() != m_parent.key)
        return -1;
    return m_parent.index;
}

bool CWbsInsertionCodes::Locate(int index, int& parent, int& position)
{
    const int level = m_taskList.GetTaskLevelAt(index);
    const auto& tasks = m_taskList.Tasks();
    // Just after the task coded last, at its level: the same parent, the next place.
    if (m_lastKey != 0 && m_parent.index >= 0 && m_parent.index < index - 1 &&
        tasks[static_cast<std::size_t>(index - 1)]->UniqueId() == m_lastKey &&
        m_taskList.GetTaskLevelAt(index - 1) == level && level == m_parent.level + 1 &&
        tasks[static_cast<std::size_t>(m_parent.index)]->UniqueId() == m_parent.key &&
        (m_parent.index == 0 || tasks[static_cast<std::size_t>(m_parent.index)]->GetText(FID_WBS) == m_parent.code)) {
        // The parent's code was compared as well, because a recoded parent can change both the
        // prefix and the number of parts that children are matched by.
        parent = m_parent.index;
        position = m_lastPosition + 1;
        return true;
    }
    parent = m_taskList.FindParentTask(index);
    if (parent < 0)
        return false;
    Read(parent, index, position);
    return true;
}

void CWbsInsertionCodes::Read(int parent, int index, int& position)
{
    Forget();
    const auto& tasks = m_taskList.Tasks();
    m_parent.index = parent;
    m_parent.key = tasks[static_cast<std::size_t>(parent)]->UniqueId();
    m_parent.level = m_taskList.GetTaskLevelAt(parent);
    if (parent != 0)
        m_parent.code = tasks[static_cast<std::size_t>(parent)]->GetText(FID_WBS);
    const CValueList* mask = m_valueLists.FindValueList(FID_WBS);
    std::vector<std::string> parts;
    if (mask)
        mask->SplitCode(m_parent.code, parts);
    m_parent.partCount = parts.size();
    position = 0;
    // The task being coded takes no place yet: Coded gives it its place.
    for (int k = parent + 1; k < m_taskList.GetTaskCount(); ++k) {
        const int l = m_taskList.GetTaskLevelAt(k);
        if (l <= m_parent.level)
            break;
        if (l != m_parent.level + 1 || k == index)
            continue;
        if (k < index)
            ++position;
        if (mask) {
            parts.clear();
            mask->SplitCode(tasks[static_cast<std::size_t>(k)]->GetText(FID_WBS), parts);
            // Only codes exactly one part longer than the parent's are compared. The running child
            // count serves as the place, so Add shifts nothing during this walk.
            if (parts.size() == m_parent.partCount + 1)
                Add(parts.back(), m_parent.children);
        }
        ++m_parent.children;
    }
}

// Ties keep the first child holding the part, as the generator's ranking does.
void CWbsInsertionCodes::Add(const std::string& part, int position)
{
    // The holder of the greatest part is shifted before the comparison, so a tie at its old place
    // goes to the new child: with "b" greatest at place 2, adding "B" at 2 moves "b" to 3, and "B"
    // becomes the greatest.
    SParent& info = m_parent;
    if (info.hasGreatest && position <= info.greatestPosition)
        ++info.greatestPosition;
    ++info.lastParts[Utf8LowerCase(part)];
    if (!info.hasGreatest || CodePartGreater(part, info.greatest) ||
        (!CodePartGreater(info.greatest, part) && position < info.greatestPosition)) {
        info.greatest = part;
        info.greatestPosition = position;
        info.hasGreatest = true;
    }
}
