/*
 * Reads the dependency texts of tasks into links and writes links back as text. Reading splits a
 * text into entries, parses a reference, a type and a lag from each, finds the task meant and adds
 * the pair to a target, which is a link list or a trial edit. Formatting goes the other way, from
 * the links at one end of a task to a joined text. SetLinkFieldFromText uses both: it compares the
 * new text with the formatted one, tries the edit beside the list and applies it on request.
 * Subprojects must be built before links are read, because qualifiers are resolved against them.
 */
#include "records/ProjectFieldTexts.h"
#include "records/ProjectFields.h"
#include "records/ProjectLinks.h"
#include "records/ProjectRows.h"
#include "records/ProjectSettings.h"
#include "records/ProjectSubprojects.h"
#include "records/ProjectTaskLines.h"
#include "records/ProjectTaskList.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "structure/DependencyLink.h"
#include "structure/KeyTable.h"
#include "structure/LinkReplacement.h"
#include "records/DuplicateLinks.h"
#include "records/TextPieces.h"
#include "structure/Subproject.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <utility>
#include <unordered_set>

namespace {

// In a project of kind 1 the ID link fields name tasks by the text of this field instead of by
// number. ReadLinkText and FormatLinkFieldText both depend on it, so that a written text can be
// read again.
constexpr int kActivityIdField = FID_TEXT30;

// Trims the pieces in place and drops none of them: an entry of nothing but white space comes out
// as an empty string, which the callers have to cope with.
std::vector<std::string> SplitEntries(const std::string& text, char32_t separator)
{
    std::vector<std::string> entries;
    SplitString(separator, text, entries);
    for (std::string& entry : entries)
        entry = TrimWhiteSpace(entry);
    return entries;
}

// The link field's own end of a link is the successor for the predecessor fields.
bool OwnEndIsSuccessor(int field)
{
    // The WBS field is listed for the formatter; ReadLinkText refuses the WBS fields before it
    // asks for the own end.
    return field == FID_PREDECESSORS || field == FID_UNIQUE_ID_PREDECESSORS || field == FID_WBS_PREDECESSORS;
}

} // namespace

// ---- Resolving references -----------------------------------------------------------------------

namespace {

// Key prefix named by a qualifier (path, then name), or the holder's own prefix without one;
// false for an unknown qualifier.
bool PrefixOfQualifier(const CProjectSubprojects& subprojects, TaskKey holderKey, const std::string& qualifier,
                       TaskKey& prefix, bool pathOnly)
{
    // A number without a qualifier means a task of the holder's own plan, so the plan's bits are
    // cut out of the holder's key.
    if (qualifier.empty()) {
        prefix = holderKey & kSubprojectMask;
        return true;
    }
    // The path goes before the name: a qualifier that is the path of one plan and the name of
    // another means the first. With pathOnly a name counts as unknown.
    int found = subprojects.FindSubprojectByPath(qualifier);
    if (found < 0 && !pathOnly)
        found = subprojects.FindSubprojectByName(qualifier);
    // prefix is left as it was, so the caller must test the result before using it.
    if (found < 0)
        return false;
    prefix = subprojects.List()[static_cast<std::size_t>(found)]->KeyPrefix();
    return true;
}

} // namespace

int CProjectFieldTexts::FindTaskIndexByUidReference(TaskKey holderKey, const std::string& qualifier,
                                                 std::int32_t number) const
{
    TaskKey prefix = 0;
    if (!PrefixOfQualifier(m_parts.subprojects, holderKey, qualifier, prefix, false))
        return -1;
    // Prefix and number add up to the full key of the task; FormatLinkFieldText takes the same key
    // apart again when it masks the number.
    return m_parts.taskList.FindTaskIndexByUid(prefix + static_cast<TaskKey>(number));
}

int CProjectFieldTexts::FindTaskIndexByIdReference(TaskKey holderKey, const std::string& qualifier,
                                                std::int32_t number) const
{
    TaskKey prefix = 0;
    if (!PrefixOfQualifier(m_parts.subprojects, holderKey, qualifier, prefix, false))
        return -1;
    // An ID is not enough to tell tasks of several plans apart, so the plan's bits of the key must
    // match too. There is no table for IDs here: a reference costs a walk over the tasks up to the
    // first match.
    for (int i = 0; i < m_parts.taskList.GetTaskCount(); ++i) {
        if (m_parts.taskList.Tasks()[i]->Id() == number &&
            (m_parts.taskList.Tasks()[i]->UniqueId() & kSubprojectMask) == prefix)
            return i;
    }
    return -1;
}

// ---- Parsing ----------------------------------------------------------------------------------

template <class Target>
bool CProjectFieldTexts::ReadLinkText(const CNumberType& numbers, const std::string& text, int field, int index,
                                      Target& target, char32_t separator, bool exactDuplicates)
{
    // Checked before anything is read, so a refused field leaves the target untouched.
    if (!TV_CHECK(field == FID_PREDECESSORS || field == FID_SUCCESSORS || field == FID_UNIQUE_ID_PREDECESSORS ||
                  field == FID_UNIQUE_ID_SUCCESSORS))
        return false;
    const CTaskData* holder = m_parts.taskList.GetTaskDataAt(index);
    if (!holder)
        return false;
    // The unique ID fields hold numbers in a project of kind 1 as well; the activity form is for
    // the two ID fields.
    const bool activityForm =
        m_parts.settings.GetProjectKind() == 1 && (field == FID_PREDECESSORS || field == FID_SUCCESSORS);
    // Has a say only when exactDuplicates is false. The activity form then turns it on, and an
    // entry is refused if its pair is already linked with the same type; the numbered forms refuse
    // on ContainsPair, whatever the type.
    bool exact = exactDuplicates;
    bool accepted = true;
    for (const std::string& entry : SplitEntries(text, separator)) {
        // Declared inside the loop so that an entry cannot inherit the type, lag or task of the
        // one before it.
        int type = 1;
        PackedDuration lag = 0;
        int other = -1;
        if (activityForm) {
            std::string activityId = entry;
            exact = true;
            // ParseLinkSpec works on activityId in place, and what it leaves there is compared
            // with the tasks' texts. The comparison is exact, and the first task that has the text
            // is taken.
            if (!activityId.empty() && ParseLinkSpec(activityId, numbers, type, lag)) {
                for (int i = 0; i < m_parts.taskList.GetTaskCount() && other < 0; ++i)
                    if (m_parts.taskList.Tasks()[i]->GetText(kActivityIdField) == activityId)
                        other = i;
            }
        } else {
            std::string qualifier;
            int number = 0;
            if (ParseLinkReference(qualifier, entry, numbers, number, type, lag)) {
                other = field == FID_PREDECESSORS || field == FID_SUCCESSORS
                            ? FindTaskIndexByIdReference(holder->UniqueId(), qualifier, number)
                            : FindTaskIndexByUidReference(holder->UniqueId(), qualifier, number);
            }
        }
        // Index 0 can be neither end of a link, so the test against 0 also catches the -1 of a
        // failed search. Keys are compared besides indices because two places with one key would
        // still make a task depend on itself.
        if (other <= 0 || index <= 0 || other == index ||
            m_parts.taskList.Tasks()[other]->UniqueId() == holder->UniqueId()) {
            // One bad entry makes the result false, but the later ones are still read and the
            // earlier ones stay in the target. A caller that wants all or nothing must discard the
            // target, as a refused trial does.
            accepted = false;
            continue;
        }
        // A predecessor text of task 7 that names task 3 gives the link 3 to 7; a successor text
        // of task 7 that names task 3 gives 7 to 3.
        const bool ownIsSuccessor = OwnEndIsSuccessor(field);
        const TaskKey predecessor = ownIsSuccessor ? m_parts.taskList.Tasks()[other]->UniqueId() : holder->UniqueId();
        const TaskKey successor = ownIsSuccessor ? holder->UniqueId() : m_parts.taskList.Tasks()[other]->UniqueId();
        // Neither type nor lag is asked for here, so a second link between the same two ends is
        // passed over even if it differs in them, and the result stays true.
        if (exactDuplicates && target.Contains(predecessor, successor)) {
            // A plan keeps the first link of an ordered pair. A successor text names the links
            // of the predecessor texts again from their other end: no duplicate to report.
            if (ownIsSuccessor)
                LogDroppedDuplicateLink(predecessor, successor);
            continue;
        }
        if (!exactDuplicates && (exact ? target.ContainsLink(predecessor, successor, static_cast<std::int16_t>(type))
                                       : target.ContainsPair(predecessor, successor))) {
            accepted = false;
            continue;
        }
        target.Add(predecessor, successor, static_cast<std::int16_t>(type), lag);
    }
    return accepted;
}

// Reads into a list the caller holds. BuildLinksFromTaskLines uses this form to collect the texts
// of many lines before the project gets the list back.
bool CProjectFieldTexts::AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index,
                                       CDependencyLinks& target, char32_t separator, bool exactDuplicates)
{
    return ReadLinkText(numbers, text, field, index, target, separator, exactDuplicates);
}

bool CProjectFieldTexts::AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index,
                                       char32_t separator, bool exactDuplicates)
{
    // The list is taken out, extended and handed back. ReplaceList must run whatever the text was
    // like, so the result is returned after it; the good entries of a partly refused text stay in
    // the project.
    CDependencyLinks links = m_parts.links.TakeList();
    const bool accepted = AddLinksFromText(numbers, text, field, index, links, separator, exactDuplicates);
    m_parts.links.ReplaceList(std::move(links));
    return accepted;
}

bool CProjectFieldTexts::AddLinksFromTaskText(const std::string& text, bool predecessors)
{
    // The task comes from the current line, so the caller has to load the line of the task first,
    // as BuildLinksFromTaskTexts does. Without such a task the entries are refused one by one.
    const CTaskData* current = m_parts.taskList.GetTaskDataAt(m_parts.taskLines.GetCurrentLineTask());
    bool accepted = true;
    for (const std::string& entry : SplitEntries(text, m_parts.settings.GetTransferListSeparator())) {
        std::string qualifier;
        int number = 0;
        int type = 1;
        PackedDuration lag = 0;
        TaskKey prefix = 0;
        // The last argument asks for paths: in these texts the name of a subproject is not
        // accepted as a qualifier.
        if (!current || !ParseLinkReference(qualifier, entry, m_parts.settings.TransferNumbers(), number, type, lag) ||
            !PrefixOfQualifier(m_parts.subprojects, current->UniqueId(), qualifier, prefix, true)) {
            accepted = false;
            continue;
        }
        const TaskKey key = prefix + static_cast<TaskKey>(number);
        const TaskKey own = current->UniqueId();
        // Unlike ReadLinkText this looks at the keys alone and not at the task list, so a link to
        // a task the project does not hold can enter the list.
        if (key < 1 || own < 1 || key == own) {
            accepted = false;
            continue;
        }
        const TaskKey predecessor = predecessors ? key : own;
        const TaskKey successor = predecessors ? own : key;
        if (m_parts.links.LinkExists(predecessor, successor)) {
            // The first link of an ordered pair stays; a successor text names the predecessor
            // texts' links again from their other end.
            if (predecessors)
                LogDroppedDuplicateLink(predecessor, successor);
            continue;
        }
        m_parts.links.AddLink(predecessor, successor, static_cast<std::int16_t>(type), lag);
    }
    return accepted;
}

bool CProjectFieldTexts::AddLinksFromPredecessorText(const std::string& text)
{
    return AddLinksFromTaskText(text, true);
}

bool CProjectFieldTexts::AddLinksFromSuccessorText(const std::string& text)
{
    return AddLinksFromTaskText(text, false);
}

bool CProjectFieldTexts::AddLinksFromPastedText(int index, const std::string& text,
                                             const std::vector<std::int32_t>& oldNumbers, int firstIndex)
{
    const CTaskData* pasted = m_parts.taskList.GetTaskDataAt(index);
    if (!pasted)
        return false;
    bool accepted = true;
    for (const std::string& entry : SplitEntries(text, m_parts.settings.GetDisplayListSeparator())) {
        std::string qualifier;
        int number = 0;
        int type = 1;
        PackedDuration lag = 0;
        if (!ParseLinkReference(qualifier, entry, m_parts.settings.DisplayNumbers(), number, type, lag)) {
            accepted = false;
            continue;
        }
        // The place of a number in oldNumbers is also the place of the pasted task, counted from
        // firstIndex. With oldNumbers 4, 9, 12 and firstIndex 20, the entry 9 is found at place 1
        // and means the task at index 21. A number that was not copied along has no task here and
        // is refused.
        const auto found = std::find(oldNumbers.begin(), oldNumbers.end(), number);
        const CTaskData* predecessor =
            found == oldNumbers.end()
                ? nullptr
                : m_parts.taskList.GetTaskDataAt(firstIndex + static_cast<int>(found - oldNumbers.begin()));
        // A link in either direction refuses the entry: in the same direction it would be a
        // duplicate, in the opposite one the two tasks would form a loop.
        if (!predecessor || predecessor->UniqueId() < 1 || pasted->UniqueId() < 1 ||
            predecessor->UniqueId() == pasted->UniqueId() ||
            m_parts.links.LinkExists(predecessor->UniqueId(), pasted->UniqueId()) ||
            m_parts.links.LinkExists(pasted->UniqueId(), predecessor->UniqueId())) {
            accepted = false;
            continue;
        }
        m_parts.links.AddLink(predecessor->UniqueId(), pasted->UniqueId(), static_cast<std::int16_t>(type), lag);
    }
    return accepted;
}

bool CProjectFieldTexts::LinkTextHasExternalReference(const std::string& text) const
{
    if (text.empty())
        return false;
    // Uses the transfer separator and numbers, so it is meant for texts as a plan holds them, not
    // for texts shown to the user.
    for (const std::string& entry : SplitEntries(text, m_parts.settings.GetTransferListSeparator())) {
        std::string qualifier;
        int number = 0;
        int type = 1;
        PackedDuration lag = 0;
        // An entry that cannot be parsed does not count as external and does not end the search.
        if (ParseLinkReference(qualifier, entry, m_parts.settings.TransferNumbers(), number, type, lag) &&
            !qualifier.empty())
            return true;
    }
    return false;
}

// ---- Formatting -------------------------------------------------------------------------------

std::string CProjectFieldTexts::FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, int) const
{
    // Names other plans by path and writes the links without a filter or changed numbers.
    return FormatLinkFieldText(key, numbers, field, true, nullptr, nullptr);
}

// Writes the links at the field's end of the task in list order. keepKeys limits them to links
// whose other end it holds, and replacementNumbers gives the numbers to write in place of the
// tasks' own.
std::string CProjectFieldTexts::FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field,
                                                 bool qualifierAsPath, const std::vector<TaskKey>* keepKeys,
                                                 const std::vector<std::int32_t>* replacementNumbers) const
{
    const bool wbsField = field == FID_WBS_PREDECESSORS || field == FID_WBS_SUCCESSORS;
    const bool activityForm =
        m_parts.settings.GetProjectKind() == 1 && (field == FID_PREDECESSORS || field == FID_SUCCESSORS);
    // The WBS and activity forms write codes, for which replacement numbers have no meaning. The
    // filter is dropped together with the numbers.
    if ((keepKeys || replacementNumbers) && !TV_CHECK(!wbsField && !activityForm)) {
        keepKeys = nullptr;
        replacementNumbers = nullptr;
    }
    std::vector<int> indices;
    if (OwnEndIsSuccessor(field))
        m_parts.links.GetLinksToTask(key, indices);
    else
        m_parts.links.GetLinksFromTask(key, indices);
    std::string text;
    for (int i : indices) {
        const DependencyLink& link = m_parts.links.At(i);
        const TaskKey other = OwnEndIsSuccessor(field) ? link.m_predecessor : link.m_successor;
        std::size_t keptAt = 0;
        if (keepKeys) {
            const auto it = std::find(keepKeys->begin(), keepKeys->end(), other);
            if (it == keepKeys->end())
                continue;
            keptAt = static_cast<std::size_t>(it - keepKeys->begin());
        }
        const int otherIndex = m_parts.taskList.FindTaskIndexByUid(other);
        const bool inProject = otherIndex >= 0;
        // A task the project does not hold can be named only while the project is linked to MS
        // Project and AllFetched is false: its ID or code then comes from the text state. In other
        // cases the link is left out of the text.
        if (!inProject && !(m_parts.settings.IsLinkedToMsProject() && !m_textState.AllFetched()))
            continue;
        std::string qualifier;
        // Xor keeps the bits in which the two keys differ. If some of them lie under the mask, the
        // tasks belong to different plans and the entry needs a qualifier.
        if (((key ^ other) & kSubprojectMask) != 0) {
            const int plan = m_parts.subprojects.FindSubprojectOfKey(other);
            if (TV_CHECK(plan >= 0)) {
                const CSubproject& subproject = *m_parts.subprojects.List()[static_cast<std::size_t>(plan)];
                qualifier = qualifierAsPath ? subproject.Path() : subproject.Name();
            }
        }
        std::string entry;
        if (activityForm) {
            // The activity text is read from the task record itself, so a task outside the project
            // cannot be named in this form.
            if (!inProject)
                continue;
            FormatLinkReferenceText(numbers, entry, m_parts.taskList.Tasks()[otherIndex]->GetText(kActivityIdField),
                                    link.m_lag, true, qualifier, link.m_type);
        } else if (field == FID_PREDECESSORS || field == FID_SUCCESSORS) {
            std::int32_t number = inProject ? m_parts.taskList.Tasks()[otherIndex]->Id() : GetExternalTaskID(other);
            // A negative ID stands for a task whose ID is not known; the link is skipped and no
            // placeholder is written.
            if (number < 0)
                continue;
            // Here replacementNumbers runs parallel to keepKeys. With keys 11, 15 and numbers 1,
            // 2, a link to key 15 is written with the number 2.
            if (replacementNumbers && keptAt < replacementNumbers->size())
                number = (*replacementNumbers)[keptAt];
            FormatLinkReference(link.m_lag, numbers, entry, qualifier, number, link.m_type);
        } else if (wbsField) {
            const std::string code =
                inProject ? TaskFieldTextByIndex(otherIndex, FID_WBS, 0) : GetExternalTaskWBS(other);
            if (code.empty())
                continue;
            FormatLinkReferenceText(numbers, entry, code, link.m_lag, true, qualifier, link.m_type);
        } else {
            TaskKey number = other;
            // Here the new number is looked up by the other task's index in the project, not by
            // its place in keepKeys, so the two kinds of field need differently built vectors.
            if (replacementNumbers && inProject && static_cast<std::size_t>(otherIndex) < replacementNumbers->size())
                number = static_cast<TaskKey>((*replacementNumbers)[static_cast<std::size_t>(otherIndex)]);
            // The plan's bits are masked off because the qualifier already names the plan; reading
            // adds the prefix again.
            FormatLinkReference(link.m_lag, numbers, entry, qualifier, static_cast<int>(number & kPlanNumberMask),
                                link.m_type);
        }
        // Skipped links never get this far, so the text has no leading or doubled separators.
        if (!text.empty())
            Utf8Append(text, m_parts.settings.GetDisplayListSeparator());
        text += entry;
    }
    return text;
}

// ---- Editing ----------------------------------------------------------------------------------

namespace {

// A link of the edited list joins two tasks of the project, one of them a summary. Summaries are
// few: only their own links are looked at, of the list (those the edit leaves in) and of the edit.
bool EditJoinsSummary(const CProjectTaskList& taskList, const CDependencyLinks& list, const CLinkReplacement& edit)
{
    CKeyTable<TaskKey> summaries;
    std::vector<TaskKey> summaryKeys;
    for (const CTaskData* each : taskList.Tasks()) {
        // A key is collected only if Insert answers with the position offered for it. A key that
        // occurs twice is thus looked at once.
        if (each && each->GetFlag(FID_SUMMARY) &&
            summaries.Insert(each->UniqueId(), static_cast<int>(summaryKeys.size())) ==
                static_cast<int>(summaryKeys.size()))
            summaryKeys.push_back(each->UniqueId());
    }
    // Links that lead out of the project do not count: both ends must be in the task list.
    const auto joinsTasks = [&](const DependencyLink& link) {
        return taskList.FindTaskIndexByUid(link.m_predecessor) >= 0 &&
               taskList.FindTaskIndexByUid(link.m_successor) >= 0;
    };
    std::vector<int> positions;
    for (TaskKey summary : summaryKeys) {
        positions.clear();
        // Both calls add to positions, which is why it is emptied once for each summary and not
        // between them.
        list.LinksTo(summary, positions);
        list.LinksFrom(summary, positions);
        for (int position : positions) {
            const DependencyLink& link = list.At(position);
            if (!edit.LeavesOut(link) && joinsTasks(link))
                return true;
        }
    }
    // The new links are not in the list yet, so they are tested on their own, with the key table
    // in place of a search through the summaries.
    for (const DependencyLink& link : edit.Added()) {
        if ((summaries.Find(link.m_predecessor) >= 0 || summaries.Find(link.m_successor) >= 0) && joinsTasks(link))
            return true;
    }
    return false;
}

} // namespace

// What a trial read from, besides the list (CLinkReplacement::TriedOn): the task's place and
// record, the tasks' changes and count, and the settings that read the text.
struct CProjectFieldTexts::SLinkTrial {
    int index;
    int field;
    std::string text;
    // Kept for comparison only: another record at the same index makes the trial useless.
    const CTaskData* task;
    // A changed count may mean other IDs, texts or summary flags, and with them another reading of
    // the same text.
    std::uint64_t taskChanges;
    int taskCount;
    // With another separator the same text would split into other entries.
    char32_t separator;
    // Decides whether the ID fields are read as activity texts or as numbers.
    int projectKind;
    // The links left out and the links added, ready for CProjectLinks::ApplyEdit without reading
    // the text again.
    CLinkReplacement edit;
    // FTR_CHANGED or FTR_REFUSED; an unchanged text is recognised before a trial is made.
    int result;
};

CProjectFieldTexts::CProjectFieldTexts(const SParts& parts) : m_parts(parts) {}

// Defined where SLinkTrial is complete, since the unique_ptr that owns the trial needs the full
// type to delete it.
CProjectFieldTexts::~CProjectFieldTexts() = default;

// The edit is tried against the list without a copy: the task's links at the field's end to tasks
// of the project are left out, the text is read into the edit, and the edited list is checked.
std::unique_ptr<CProjectFieldTexts::SLinkTrial> CProjectFieldTexts::TryLinkEdit(int index, int field,
                                                                                const std::string& text)
{
    // The caller has made sure that the index holds a task and that the field is one of the four
    // that can be read.
    const CTaskData* task = m_parts.taskList.GetTaskDataAt(index);
    const bool ownIsSuccessor = field == FID_PREDECESSORS || field == FID_UNIQUE_ID_PREDECESSORS;
    auto trial = std::make_unique<SLinkTrial>(SLinkTrial{
        index, field, text, task, m_parts.taskList.ChangeCount(), m_parts.taskList.GetTaskCount(),
        m_parts.settings.GetDisplayListSeparator(), m_parts.settings.GetProjectKind(),
        CLinkReplacement(m_parts.links.List(), task->UniqueId(), ownIsSuccessor, m_parts.links.Places()), FTR_REFUSED});
    CLinkReplacement& edit = trial->edit;
    // The order matters: the edit has its new links only after the text is read, and the summary
    // and loop tests need them. Duplicates are refused here, as the last argument is false.
    const bool accepted = ReadLinkText(m_parts.settings.DisplayNumbers(), text, field, index, edit,
                                       m_parts.settings.GetDisplayListSeparator(), false) &&
                          !EditJoinsSummary(m_parts.taskList, m_parts.links.List(), edit) && !edit.HasLoop();
    trial->result = accepted ? FTR_CHANGED : FTR_REFUSED;
    return trial;
}

// The list keeps its order either way: an applied edit deletes the links it left out and appends
// its new links at the end.
int CProjectFieldTexts::SetLinkFieldFromText(int index, int field, const std::string& text, bool apply)
{
    // A trial serves only the call right after it.
    std::unique_ptr<SLinkTrial> trial = std::move(m_linkTrial);
    const CTaskData* task = m_parts.taskList.GetTaskDataAt(index);
    if (!task || !(field == FID_PREDECESSORS || field == FID_SUCCESSORS || field == FID_UNIQUE_ID_PREDECESSORS ||
                   field == FID_UNIQUE_ID_SUCCESSORS))
        return FTR_REFUSED;
    // A call with apply false followed by the same call with apply true reads the text once. This
    // holds only if nothing the trial was based on has changed in between; otherwise the text is
    // tried again.
    const bool same = trial && trial->index == index && trial->field == field && trial->text == text &&
                      trial->task == task && trial->taskChanges == m_parts.taskList.ChangeCount() &&
                      trial->taskCount == m_parts.taskList.GetTaskCount() &&
                      trial->separator == m_parts.settings.GetDisplayListSeparator() &&
                      trial->projectKind == m_parts.settings.GetProjectKind() && trial->edit.TriedOn(m_parts.links.List());
    if (!same) {
        const TaskKey key = task->UniqueId();
        // The comparison text is formatted with the display numbers and separator with which the
        // new text would be read. Differences in case alone do not count as an edit.
        if (EqualNoCase(text, FormatLinkFieldText(key, m_parts.settings.DisplayNumbers(), field, true, nullptr, nullptr)))
            return FTR_UNCHANGED;
        trial = TryLinkEdit(index, field, text);
    }
    const int result = trial->result;
    // The records are marked as edited only when links were really replaced, not for a trial or a
    // refused text.
    if (result == FTR_CHANGED && apply) {
        m_parts.links.ApplyEdit(trial->edit);
        m_parts.taskList.MarkEdited();
    } else if (!apply) {
        // A refused trial is kept too, so that a repeated call gets its answer without reading the
        // text again.
        m_linkTrial = std::move(trial);
    }
    return result;
}

// ---- Building the list from a plan --------------------------------------------------------------

void CProjectFieldTexts::BuildLinksFromTaskLines()
{
    // Comes before the links because the key prefixes and the qualifiers in the texts depend on
    // the subprojects.
    const bool external = m_parts.subprojects.BuildSubprojectsFromTaskLines();
    m_parts.subprojects.ApplySubprojectLevelOffsets(false);
    TV_CHECK(m_parts.links.Empty());
    int field = -1;
    int column = -1;
    // The first of these columns that the file has is used: unique IDs before IDs, and
    // predecessors before successors.
    for (int candidate : {FID_UNIQUE_ID_PREDECESSORS, FID_UNIQUE_ID_SUCCESSORS, FID_PREDECESSORS, FID_SUCCESSORS}) {
        column = FindWordIndex(m_parts.taskLines.File().FieldIds(), static_cast<std::uint16_t>(candidate));
        if (column >= 0) {
            field = candidate;
            break;
        }
    }
    // Leaves before the list is taken out, so nothing has to be handed back.
    if (column < 0)
        return;
    // The successor column is read as well only if BuildSubprojectsFromTaskLines returned true and
    // the first column is the unique ID predecessors. Links named in both columns are added once.
    const int secondColumn = external && field == FID_UNIQUE_ID_PREDECESSORS
                                 ? FindWordIndex(m_parts.taskLines.File().FieldIds(), FID_UNIQUE_ID_SUCCESSORS)
                                 : -1;
    // The texts are read into the list as a whole, which is handed back when all lines are read.
    CDependencyLinks links = m_parts.links.TakeList();
    for (int i = 0; i < m_parts.taskList.GetTaskCount(); ++i) {
        // The fields below are cut from the current line, so a task whose line cannot be loaded is
        // skipped.
        if (!m_parts.taskLines.LoadTaskLine(i))
            continue;
        const std::string first = GetTabField(column, m_parts.taskLines.File().CurrentLine());
        const std::string second =
            secondColumn >= 0 ? GetTabField(secondColumn, m_parts.taskLines.File().CurrentLine()) : std::string();
        // The result is not looked at: an entry that names no task is left out and the rest of the
        // plan is still read.
        if (!first.empty())
            AddLinksFromText(m_parts.settings.TransferNumbers(), first, field, i, links,
                             m_parts.settings.GetTransferListSeparator(), true);
        if (!second.empty())
            AddLinksFromText(m_parts.settings.TransferNumbers(), second, FID_UNIQUE_ID_SUCCESSORS, i, links,
                             m_parts.settings.GetTransferListSeparator(), true);
    }
    m_parts.links.ReplaceList(std::move(links));
}

void CProjectFieldTexts::BuildLinksFromTaskTexts()
{
    m_parts.subprojects.RebuildSubprojectsFromTasks();
    m_parts.subprojects.ApplySubprojectLevelOffsets(false);
    // The links are built anew from the texts stored in the tasks; old ones left in the list would
    // hide the new ones as duplicates.
    m_parts.links.DeleteAllLinks();
    for (int i = 0; i < m_parts.taskList.GetTaskCount(); ++i) {
        // Makes this task the one of the current line, which the two calls below work on.
        m_parts.taskLines.LoadTaskLine(i);
        const CTaskData* task = m_parts.taskList.Tasks()[i];
        if (!task->UidPredecessorsText().empty())
            AddLinksFromPredecessorText(task->UidPredecessorsText());
        if (!task->UidSuccessorsText().empty())
            AddLinksFromSuccessorText(task->UidSuccessorsText());
    }
    if (!m_textState.AllFetched() && m_textState.LinkTextsFetched())
        m_textState.SetExternalFetchState(-2);
    // The loop leaves the line of the last task current; this goes back to the first.
    m_parts.taskLines.LoadTaskLine(0);
}

// ---- Tasks of other plans ---------------------------------------------------------------------

bool CProjectFieldTexts::GetLinkedTaskInfo(TaskKey key, int field, int& critical, std::string& text) const
{
    // A task of the project goes before one known from outside. When neither is found, critical
    // and text keep their old values.
    const int index = m_parts.taskList.FindTaskIndexByUid(key);
    if (index >= 0) {
        critical = m_parts.taskList.Tasks()[index]->GetFlag(FID_CRITICAL);
        text = TaskFieldTextByIndex(index, field, 0);
        return true;
    }
    const int at = m_textState.FindExternalTask(key);
    if (!m_parts.settings.IsLinkedToMsProject() || m_textState.AllFetched() || at < 0)
        return false;
    critical = m_textState.ExternalTaskCritical(at) ? 1 : 0;
    // No field is passed here: the field argument counts only for tasks of the project, and a task
    // from outside has the one text held for it.
    text = m_textState.ExternalTaskFieldText(at);
    return true;
}

std::int32_t CProjectFieldTexts::GetExternalTaskID(TaskKey key) const
{
    // The search may give a negative index, which is passed on as it is. The formatter treats a
    // negative ID as unknown.
    return m_textState.ExternalTaskId(m_textState.FindExternalTask(key));
}

std::string CProjectFieldTexts::GetExternalTaskWBS(TaskKey key) const
{
    return m_textState.ExternalTaskCode(m_textState.FindExternalTask(key));
}

std::string CProjectFieldTexts::GetExternalTaskName(TaskKey key) const
{
    return m_textState.ExternalTaskName(m_textState.FindExternalTask(key));
}

// Reads into a local value first, so a text that cannot be parsed leaves reference unchanged.
bool ParseQualifiedNumber(const std::string& text, const CNumberType& numbers, SQualifiedNumber& reference)
{
    SQualifiedNumber read;
    int number = 0;
    if (!ParseLinkReference(read.qualifier, text, numbers, number, read.linkType, read.lag))
        return false;
    read.number = number;
    reference = std::move(read);
    return true;
}
