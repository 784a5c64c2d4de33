#pragma once

#include "records/FieldTextState.h"
#include "structure/DependencyLinks.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFieldSet;
class CProjectAssignments;
class CProjectCalendars;
class CProjectFields;
class CProjectLinks;
class CProjectResources;
class CProjectRows;
class CProjectSettings;
class CProjectSubprojects;
class CProjectTaskLines;
class CProjectTaskList;
class CProjectValueLists;
class CTaskData;

// Text formats of a field besides the value type's own display formats.
enum FieldTextFormat : int {
    FIELD_FORMAT_STORED = 1062,         // the stored value without fallbacks
    FIELD_FORMAT_PLAIN = 1063,          // the neutral form used to compare and copy values
    FIELD_FORMAT_NAME_WITH_CODE = 1064, // Name: the task's label with its hierarchy code
};

// Input types of a field (GetFieldInputType): its value type, and for a text field with a value
// list whether the list holds plain values or codes.
enum FieldInputType : int {
    IT_TEXT = FT_TEXT, IT_FLAG = FT_FLAG, IT_DATE = FT_DATE, IT_DURATION = FT_DURATION, IT_COST = FT_COST,
    IT_INTEGER = FT_INTEGER, IT_NUMBER = FT_NUMBER, IT_ENUM = FT_ENUM, IT_PERCENT = FT_PERCENT, IT_WORK = FT_WORK,
    IT_PAGE_NUMBER = FT_PAGE_NUMBER, IT_RESOURCE_LIST = FT_RESOURCE_LIST, IT_LINK_LIST = FT_LINK_LIST,
    IT_FILE_NAME = FT_FILE_NAME, IT_VALUE_LIST = 16, IT_CODE_LIST = 17,
};

// Result of the text setters: the text gives a new value, the value the task already has, or
// is refused.
enum FieldTextResult : int { FTR_REFUSED = 0, FTR_CHANGED = 1, FTR_UNCHANGED = -1 };

// The display text of any field of any task and of a row, link fields among them (their texts
// are read back into links here too), the input type of a field and whether it may be edited.
// A part of the records: it reads the settings, the task list, the rows, the calendars, the
// subprojects, the resources and the value lists, stores typed values through the fields and
// reads link texts into the links (task-line texts among them).
class CProjectFieldTexts
{
public:
    struct SParts {
        const CProjectSettings& settings;
        CProjectTaskList& taskList;
        const CProjectRows& rows;
        CProjectCalendars& calendars;
        CProjectTaskLines& taskLines;
        CProjectSubprojects& subprojects;
        CProjectLinks& links;
        const CProjectResources& resources;
        CProjectValueLists& valueLists;
        const CProjectAssignments& assignments;
        CProjectFields& fields;
    };
    explicit CProjectFieldTexts(const SParts& parts);
    CProjectFieldTexts(const CProjectFieldTexts&) = delete;
    CProjectFieldTexts& operator=(const CProjectFieldTexts&) = delete;
    ~CProjectFieldTexts();

    // ---- Field text (ProjectFieldTexts.cpp) --------------------------------------------------
    void TaskFieldText(std::string& text, const CTaskData* task, int field, int format, int row) const;
    std::string TaskFieldTextByIndex(int index, int field, int format) const;
    std::string TaskFieldTextByUid(TaskKey key, int field) const;
    std::string FormatTaskLabel(TaskKey key, int mode) const;
    std::string GetTaskNavigatorLabel(TaskKey key) const;
    bool IsLinkedSubprojectTask(const CTaskData* task) const;
    std::string GetValueDisplayText(int field, const std::string& value, int format) const;

    std::string GetRowFieldText(int row, int field, int format) const;
    // A row's task through a field set: the entries joined by TAB, each with its label.
    std::string GetRowFormattedText(int row, const CFieldSet& fields) const;
    std::string FormatFieldSetText(const CFieldSet& fields, const CTaskData* task, int row) const;

    // What an empty Calendar field shows for the task of a row (-1 no row).
    std::string GetDefaultCalendarText(int row) const;

    // ---- Field rules (ProjectFieldRules.cpp) -------------------------------------------------
    int GetFieldInputType(int field, bool groupRow) const;
    bool IsNonTextInputField(int field) const;
    bool IsTaskFieldReadOnly(int index, int field, int kind) const;
    bool IsRowFieldReadOnly(int row, int field, int extra) const;
    // Parses a Resource Names or Initials text into an assignment; FieldTextResult (stored when
    // apply is set).
    int SetResourceFieldFromText(int index, int field, const std::string& text, bool apply);

    // ---- Link texts (ProjectLinkTexts.cpp) ---------------------------------------------------
    std::string FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, bool qualifierAsPath,
                                    const std::vector<TaskKey>* keepKeys,
                                    const std::vector<std::int32_t>* replacementNumbers) const;
    // Reads a link field's text into a list (the project's own in the second form).
    bool AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index,
                          CDependencyLinks& target, char32_t separator, bool exactDuplicates);
    bool AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index,
                          char32_t separator, bool exactDuplicates);
    bool AddLinksFromPredecessorText(const std::string& text);
    bool AddLinksFromSuccessorText(const std::string& text);
    bool AddLinksFromPastedText(int index, const std::string& text, const std::vector<std::int32_t>& oldNumbers,
                                int firstIndex);
    bool LinkTextHasExternalReference(const std::string& text) const;
    int FindTaskIndexByIdReference(TaskKey holderKey, const std::string& qualifier, std::int32_t number) const;
    int FindTaskIndexByUidReference(TaskKey holderKey, const std::string& qualifier, std::int32_t number) const;
    void BuildLinksFromTaskLines();
    void BuildLinksFromTaskTexts();
    std::string FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, int format) const;
    // Sets a task's links at the field's end from a link text; FieldTextResult. A trial (apply
    // clear) is kept for the call that follows it: the same edit then applied, with nothing
    // changed in between, takes the trial's result instead of reading and checking again.
    int SetLinkFieldFromText(int index, int field, const std::string& text, bool apply);
    bool GetLinkedTaskInfo(TaskKey key, int field, int& critical, std::string& text) const;
    std::int32_t GetExternalTaskID(TaskKey key) const;
    std::string GetExternalTaskWBS(TaskKey key) const;
    std::string GetExternalTaskName(TaskKey key) const;

    // What the texts know of a linked plan and the row texts' display choices.
    const CFieldTextState& TextState() const { return m_textState; }
    CFieldTextState& TextState() { return m_textState; }

private:
    // Reads one task's Unique ID link text from a plan into the project's links; the named tasks
    // are the predecessors or the successors of the task-line file's current task.
    bool AddLinksFromTaskText(const std::string& text, bool predecessors);
    // The outline index of a task's key; -1 for the key of a task not in the outline.
    int OutlineIndexOfKey(TaskKey key) const;
    // AddLinksFromText into a list or into an edit tried against one (CLinkReplacement).
    template <class Target>
    bool ReadLinkText(const CNumberType& numbers, const std::string& text, int field, int index, Target& target,
                      char32_t separator, bool exactDuplicates);
    // A link edit read and checked, and what made it (SetLinkFieldFromText).
    struct SLinkTrial;
    std::unique_ptr<SLinkTrial> TryLinkEdit(int index, int field, const std::string& text);

    const SParts m_parts;
    CFieldTextState m_textState;
    std::unique_ptr<SLinkTrial> m_linkTrial;
};

// One task reference of a link list as read: the subproject path before the backslash (empty for
// a task of the same project), the unique number, the link type (0 finish-to-finish, 1
// finish-to-start, 2 start-to-finish, 3 start-to-start) and the lag.
struct SQualifiedNumber {
    std::string qualifier;
    std::int32_t number = 0;
    int linkType = 1;
    PackedDuration lag = 0;
};
// Reads one reference ("Sub\\12SS+2d") with the number formatter's unit words; false (the
// reference untouched) when the text is not one.
bool ParseQualifiedNumber(const std::string& text, const CNumberType& numbers, SQualifiedNumber& reference);
