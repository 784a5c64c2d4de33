/*
 * Decides whether a typed code may stand, which code a new row gets, and how a renamed value
 * spreads through the project. A field's value list says which codes exist, while the rows or
 * tasks say which are taken, so a listed code can still be refused or passed over when a row under
 * the same parent has it. The validators take the text by reference and may replace it, so the
 * text to store is the one they hand back. Renaming goes from the list to the tasks and then to
 * the records of group rows.
 */
#include "records/ProjectRecords.h"

#include "records/StructureEdits.h"
#include "structure/ValueList.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include "platform/UiServices.h"

#include <algorithm>
#include <unordered_set>

// Code values: checking a code typed into a cell, the code a new row gets in a grouped or
// outlined view, and renaming a code or a plain value everywhere it is used.

namespace {

constexpr const char* kMissingSummaryCode =
    "You cannot assign a code to this task until its summary task has a WBS code.\n\nAssign a WBS code to the "
    "summary task first, then assign a WBS code to this task.";
constexpr const char* kValueNotUnique = "New value must be unique.";

void ShowCodeMessage(tvplatform::IUiServices& ui, const char* text)
{
    ui.MessageBox(text, "Torvanel", tvplatform::MB_OK);
}

// The code with its beginning `oldCode` (ignoring case) replaced, when the code is that code or
// continues it with "."; false otherwise.
bool ReplaceCodeStart(const std::string& code, const std::string& oldCode, const std::string& newCode,
                      std::string& renamed)
{
    std::size_t matched = 0;
    if (oldCode.empty() || !StartsWithNoCase(code, oldCode, &matched))
        return false;
    // With oldCode "1.2", both "1.2.3" and "1.25" begin alike, but only the first goes on with
    // "."; "1.25" is a different code and stays. Given newCode "4", "1.2.3" becomes "4.3".
    if (matched != code.size() && code[matched] != '.')
        return false;
    renamed = newCode + code.substr(matched);
    return true;
}

} // namespace

// Returns false to refuse the edit. The checks against the summary task and the siblings run only
// for the WBS field of an existing task while codes are generated; other edits go to the list's
// own AcceptValue, and a field without a list takes any text.
bool CProjectRecords::ValidateWBSCodeEdit(int field, std::string& text, int index)
{
    CValueList* list = FindValueList(field);
    if (!list)
        return true;
    if (field != FID_WBS || index < 0 || !Settings().IsGeneratingWBSCodes()) {
        int adjustedLevel = -1;
        std::string addedValue, addedDescription;
        return list->AcceptValue(m_services.Ui(), text, FieldDisplayTitle(field, false), adjustedLevel, addedValue, addedDescription);
    }
    // Clearing the cell does not leave the task without a code: the generated one takes its place
    // and needs no further check.
    if (text.empty()) {
        text = GenerateWBSCode(index, nullptr);
        return true;
    }
    std::string oldCode = TaskFieldTextByIndex(index, FID_WBS, 0);
    const int parent = FindParentTask(index);
    if (oldCode.empty()) {
        // The project summary task is no summary that a code could come from.
        if (parent > 0 && TaskFieldTextByIndex(parent, FID_WBS, 0).empty()) {
            ShowCodeMessage(m_services.Ui(), kMissingSummaryCode);
            SuppressNextInvalidMessage();
            return false;
        }
        // The list check below needs an old code to compare with, so a task that has none yet is
        // treated as if it held its generated code.
        oldCode = GenerateWBSCode(index, nullptr);
    }
    std::vector<TaskKey> uids;
    std::vector<int> positions;
    CollectWbsSummaryCodes(uids, positions);
    // Looked up again after the summary codes were collected, so that the pointer taken before
    // that call is not relied on.
    list = FindValueList(FID_WBS);
    if (!list)
        return true;
    int adjustedLevel = -1, duplicate = 0;
    if (!list->ValidateCodeEdit(m_services.Ui(), text, oldCode, adjustedLevel, duplicate)) {
        SuppressNextInvalidMessage();
        return false;
    }
    bool siblingHasIt = false;
    // With automatic suffix on, a code the list does not report as duplicate may still belong to a
    // sibling, so the siblings are compared directly. The task itself is skipped, and the
    // comparison is case-sensitive.
    if (!duplicate && list->GetAutoSuffix() && parent >= 0) {
        for (int sibling = FindFirstChildTask(parent); sibling >= 0 && !siblingHasIt;
             sibling = FindNextSiblingTask(sibling))
            siblingHasIt = sibling != index && TaskFieldTextByIndex(sibling, FID_WBS, 0) == text;
    }
    if (duplicate || siblingHasIt) {
        ShowCodeMessage(m_services.Ui(), kValueNotUnique);
        SuppressNextInvalidMessage();
        return false;
    }
    return true;
}

bool CProjectRecords::ValidateCodeFieldEdit(int row, int field, std::string& newText, const std::string& oldText,
                                            int& duplicate, std::string& rememberedDescription,
                                            std::string& editedDescription)
{
    duplicate = 0;
    CValueList* list = FindValueList(field);
    if (!list)
        return true;
    int adjustedLevel = -1;
    if (!list->ValidateCodeEdit(m_services.Ui(), newText, oldText, adjustedLevel, duplicate)) {
        SuppressNextInvalidMessage();
        return false;
    }
    // A code already in the list is no error in itself: it is refused only when a row under the
    // same parent uses it. The same code under another parent passes.
    if (duplicate && IsCodeValueUsedByChildRows(GetParentRow(row), field, newText)) {
        ShowCodeMessage(m_services.Ui(), kValueNotUnique);
        SuppressNextInvalidMessage();
        return false;
    }
    const int index = list->FindValue(newText);
    const std::string description = index >= 0 ? list->GetDescription(index) : std::string();
    // A description the user has not touched follows the new code, and becomes empty when the list
    // lacks that code. One typed by the user differs from the remembered text and is kept.
    if (editedDescription == rememberedDescription)
        editedDescription = description;
    rememberedDescription = description;
    return true;
}

// Looks at direct children only and ignores case. A row out of range counts as having no children,
// so callers can pass a parent of -1.
bool CProjectRecords::IsCodeValueUsedByChildRows(int row, int field, const std::string& value) const
{
    if (row < 0 || row >= Rows().GetRowCount())
        return false;
    for (int child = GetFirstChildRow(row); child >= 0; child = GetNextSiblingRow(child)) {
        if (EqualNoCase(GetRowFieldText(child, field, 0), value))
            return true;
    }
    return false;
}

// Adding a composed code to a list without automatic suffix changes the list, not the rows; the
// records lend their lists for that even where they are read only.
std::string CProjectRecords::GetRowCodeText(int row, int field, int position) const
{
    CValueList* list = FindValueList(field);
    // These two cases copy the code of the row itself and look for nothing unused: above a row
    // when there is no list or it suffixes automatically, and as first child under a row other
    // than 0 when the list does not suffix.
    if (position == IP_ABOVE && (!list || list->GetAutoSuffix()))
        return GetRowFieldText(row, field, 0);
    if (position == IP_FIRST_CHILD && list && !list->GetAutoSuffix() && row != 0)
        return GetRowFieldText(row, field, 0);
    const int parent = position == IP_FIRST_CHILD ? row : GetParentRow(row);
    if (!list || parent < 0 || parent >= Rows().GetRowCount())
        return {};

    const std::string parentText = GetRowFieldText(parent, field, 0);
    const int level = GetRowLevel(parent);
    for (int i = 0; i < list->ValueCount(); ++i) {
        // The value's level is compared with the parent's row level, not the child's: under a
        // parent on row level 1, list values of level 1 are the candidates.
        if (list->GetValueLevel(i) != level)
            continue;
        const std::string code = list->GetFullCode(i, true);
        if (!parentText.empty() && code.compare(0, parentText.size(), parentText) != 0)
            continue;
        if (!IsCodeValueUsedByChildRows(parent, field, code))
            return code;
    }

    // No listed code is free, so one is composed with automatic suffix switched on. The list is
    // shared, so the saved setting has to be put back before returning.
    const int autoSuffix = list->GetAutoSuffix();
    list->SetAutoSuffix(1);
    const std::string base = parentText == "0" ? std::string() : parentText;
    std::vector<std::string> parts;
    list->SplitCode(base, parts);
    // The number of parent parts is also the index of the new part. If the parent "1.2" splits
    // into two parts, n is 2, and a child "1.2.7" contributes "7".
    const std::size_t n = parts.size();
    std::string greatest;
    std::vector<std::string> candidates;
    list->GetChildValues(parts, candidates);
    for (int child = GetFirstChildRow(parent); child >= 0; child = GetNextSiblingRow(child)) {
        std::vector<std::string> childParts;
        list->SplitCode(GetRowFieldText(child, field, 0), childParts);
        if (childParts.size() > n)
            candidates.push_back(childParts[n]);
    }
    // The new part follows the greatest one found in the list or among the children, so gaps are
    // not refilled: after 1 and 3 comes the successor of 3, not 2. With no candidates it starts at
    // "1".
    for (const std::string& part : candidates) {
        if (CodePartGreater(part, greatest))
            greatest = part;
    }
    if (greatest.empty())
        greatest = "1";
    else
        NextCodeValue(greatest, static_cast<int>(greatest.size()));
    parts.push_back(greatest);
    const std::string code = list->JoinCode(parts, -1);
    if (!autoSuffix)
        list->AddValue(code, "", false, true);
    list->SetAutoSuffix(autoSuffix);
    return code;
}

// The code is worked out before the record is looked up, so a list without automatic suffix can
// gain a value even when the row has no task record to store it in.
void CProjectRecords::StoreRowCodeText(int row, int field, int position)
{
    const std::string code = GetRowCodeText(row, field, position);
    if (CTaskData* task = GetRowTaskRecord(row))
        task->SetText(field, code);
}

// Unlike GetRowCodeText, this leaves the list unchanged and ignores value levels: it tries the
// full codes in list order, then steps on from a code already in the rows.
std::string CProjectRecords::GetNextUnusedCodeValue(int row, int field, int position) const
{
    const CValueList* list = FindValueList(field);
    const int parent = position == IP_FIRST_CHILD ? row : GetParentRow(row);
    if (!list || parent < 0 || parent >= Rows().GetRowCount())
        return {};
    std::vector<std::string> codes;
    list->GetFullCodes(codes);
    for (const std::string& code : codes) {
        if (!IsCodeValueUsedByChildRows(parent, field, code))
            return code;
    }
    // Stepping starts from the parent's first child or from the given row. A parent without
    // children has no code to step from and gets "A".
    const int start = position == IP_FIRST_CHILD ? GetFirstChildRow(parent) : row;
    if (start < 0)
        return "A";
    std::string code = GetRowFieldText(start, field, 0);
    // Each step gives a value not met before: the children hold only finitely many.
    do
        NextCodeValue(code, static_cast<int>(code.size()));
    while (IsCodeValueUsedByChildRows(parent, field, code));
    return code;
}

void CProjectRecords::RenameCodeValue(int field, const std::string& oldCode, const std::string& newCode,
                                      const std::string& description)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    CValueList* list = FindValueList(field);
    // A missing list is created only when there is a description to keep in it, and not for the
    // WBS field.
    if (!list && field != FID_WBS && !description.empty()) {
        PrepareValueList(field);
        list = FindValueList(field);
    }
    std::string from = oldCode;
    if (list && list->GetCodeList()) {
        // The copy must be taken before the rename, because TranslateCode needs the list as it was
        // to read the codes still stored in the tasks.
        const CValueList before(*list);
        list->RenameValue(oldCode, newCode, description.empty() ? nullptr : &description);
        if (Utf8Length(oldCode) != Utf8Length(newCode)) {
            // Each record once: a task shown in several rows is translated only once.
            std::unordered_set<const CTaskData*> done;
            for (int row = 1; row < Rows().WorkingSet().Rows().Count(); ++row) {
                CTaskData* task = Rows().WorkingSet().Rows().TaskAt(row);
                if (task && done.insert(task).second)
                    SetTextField(task, field, list->TranslateCode({}, task->GetText(field), before));
            }
            // The tasks now hold translated codes, so the old code is translated the same way;
            // otherwise the prefix search below would look for a form they no longer have.
            from = list->TranslateCode({}, oldCode, before);
        }
    }
    for (int index = 0; index < TaskList().GetTaskCount(); ++index) {
        CTaskData* task = TaskList().Tasks()[index];
        std::string renamed;
        if (ReplaceCodeStart(GetTaskCodeText(task, field, index), from, newCode, renamed))
            SetTextField(task, field, renamed);
    }
    if (!IsCodeGroupingField(field))
        return;
    // Group rows carry their own records and show the code as their name, so both texts change
    // together.
    for (int row = 1; row < Rows().WorkingSet().Rows().Count(); ++row) {
        if (!Rows().IsGroupRow(row))
            continue;
        CTaskData* group = Rows().WorkingSet().Rows().TaskAt(row);
        std::string renamed;
        if (ReplaceCodeStart(group->GetText(field), from, newCode, renamed)) {
            group->SetText(field, renamed);
            group->SetText(FID_NAME, renamed);
        }
    }
}

// Replaces whole values, ignoring case, with no handling of codes that continue the old one. A
// code list is left as it is here; RenameCodeValue is the method that changes those.
void CProjectRecords::RenameFieldValue(const std::string& description, int field, const std::string& oldValue,
                                       const std::string& newValue)
{
    tvplatform::WaitCursor wait(m_services.Ui());
    CValueList* list = FindValueList(field);
    if (!list && field != FID_WBS && !description.empty()) {
        PrepareValueList(field);
        list = FindValueList(field);
    }
    if (list && !list->GetCodeList())
        list->RenameValue(oldValue, newValue, &description);
    for (CTaskData* task : TaskList().Tasks()) {
        std::string text;
        TaskFieldText(text, task, field, FIELD_FORMAT_PLAIN, -1);
        if (EqualNoCase(text, oldValue))
            SetTextField(task, field, newValue);
    }
    const std::vector<std::uint16_t>& fields = Rows().WorkingSet().Rows().GroupFields();
    const auto it = std::find(fields.begin(), fields.end(), field);
    if (it == fields.end())
        return;
    // Grouping levels count from 1: the second grouping field has position 1 and level 2.
    const int level = static_cast<int>(it - fields.begin()) + 1;
    for (int row = 1; row < Rows().WorkingSet().Rows().Count(); ++row) {
        if (!Rows().IsGroupRow(row))
            continue;
        CTaskData* group = Rows().WorkingSet().Rows().TaskAt(row);
        if (!EqualNoCase(group->GetText(field), oldValue))
            continue;
        group->SetText(field, newValue);
        // A group on another level can hold the same value in this field, but its name does not
        // come from it, so only the field text changes there.
        if (GetRowLevel(row) == level)
            group->SetText(FID_NAME, newValue);
    }
}
