#include "records/ProjectRecords.h"
#include "records/CalendarLibrary.h"
#include "records/FieldChoices.h"
#include "records/FieldRules.h"

#include "platform/core/LogTarget.h"
#include "records/values/ProjectLocale.h"
#include "records/values/TextHelpers.h"
#include "records/values/Utf8.h"
#include "schedule/calendars/Calendar.h"

#include <algorithm>

// Field titles as the user sees them: aliases of a project, the program-wide defaults, the
// titles of style categories and the sorted field lists of list and combo boxes.

namespace {

int FindAliasIndex(const std::vector<std::uint16_t>& ids, int field)
{
    const auto it = std::find(ids.begin(), ids.end(), static_cast<std::uint16_t>(field));
    return field >= 0 && it != ids.end() ? static_cast<int>(it - ids.begin()) : -1;
}

void SetAliasIn(std::vector<std::uint16_t>& ids, std::vector<std::string>& texts, int field, const std::string& text)
{
    const int index = FindAliasIndex(ids, field);
    if (index >= 0) {
        texts[index] = text;
    } else {
        ids.push_back(static_cast<std::uint16_t>(field));
        texts.push_back(text);
    }
}

void RemoveAliasFrom(std::vector<std::uint16_t>& ids, std::vector<std::string>& texts, int field)
{
    const int index = FindAliasIndex(ids, field);
    if (index >= 0) {
        ids.erase(ids.begin() + index);
        texts.erase(texts.begin() + index);
    }
}

// The flag field of a flag style category (9..28), -1 for any other category.
int FlagFieldOfCategory(int category)
{
    if (category >= 9 && category <= 18)
        return category + 63;
    if (category >= 19 && category <= 28)
        return category + 155;
    return -1;
}

bool IsFlagField(int field)
{
    return (field >= FID_FLAG1 && field <= FID_FLAG10) || (field >= FID_FLAG11 && field <= FID_FLAG20);
}

bool IsHyperlinkField(int field) { return field >= FID_HYPERLINK && field <= FID_HYPERLINK_HREF; }

bool IsCustomTextField(int field)
{
    switch (field) {
    case FID_TEXT1: case FID_TEXT2: case FID_TEXT3: case FID_TEXT4: case FID_TEXT5: case FID_TEXT6: case FID_TEXT7:
    case FID_TEXT8: case FID_TEXT9: case FID_TEXT10: return true;
    default: return field >= FID_TEXT11 && field <= FID_TEXT30;
    }
}

bool IsPlainTextField(int field)
{
    return field == FID_BLANK ||
           (FieldValueType(field) == FT_TEXT && field != FID_OUTLINE_NUMBER && field != FID_NAME &&
            field != FID_PROJECT && field != FID_SUBPROJECT && field != FID_WBS);
}

bool IsKeyField(int field)
{
    if (field == FID_ID || field == FID_UNIQUE_ID)
        return true;
    return FieldValueType(field) == FT_TEXT && field != FID_PROJECT && field != FID_SUBPROJECT &&
           field != FID_CONTACT && !IsHyperlinkField(field);
}

bool IsGroupingTextField(int field)
{
    if (field == FID_BLANK || field == FID_RESOURCE_NAMES || field == FID_RESOURCE_INITIALS ||
        field == FID_RESOURCE_GROUP)
        return true;
    return FieldValueType(field) == FT_TEXT && field != FID_OUTLINE_NUMBER && field != FID_NAME && field != FID_NOTES &&
           field != FID_CALENDAR && field != FID_CONTACT && field != FID_STATUS && field != FID_SUBPROJECT &&
           !IsHyperlinkField(field);
}

bool IsScheduleDateField(int field)
{
    if (FieldValueType(field) != FT_DATE)
        return false;
    return !(field == FID_CONSTRAINT_DATE || field == FID_CREATED || (field >= FID_DATE1 && field <= FID_DATE10) ||
             (field >= FID_EARLY_START && field <= FID_LATE_FINISH) || field == FID_PRELEVELED_START ||
             field == FID_PRELEVELED_FINISH || (field >= FID_RESUME && field <= FID_RESUME_NO_EARLIER_THAN));
}

bool IsCodeTextField(int field)
{
    return FieldValueType(field) == FT_TEXT && field != FID_OUTLINE_NUMBER && field != FID_NAME &&
           field != FID_PROJECT && field != FID_SUBPROJECT && field != FID_CALENDAR && field != FID_CONTACT &&
           !IsHyperlinkField(field) && field != FID_NOTES && field != FID_STATUS;
}

bool IsCommonField(int field)
{
    switch (field) {
    case FID_ROLLUP: case FID_OBJECTS: case FID_LINKED_FIELDS: case FID_RESUME: case FID_STOP:
    case FID_RESUME_NO_EARLIER_THAN: case FID_HIDE_BAR: case FID_CONFIRMED: case FID_UPDATE_NEEDED:
    case FID_CONTACT: case FID_RECURRING:
    case FID_EFFORT_DRIVEN: case FID_FIXED_COST_ACCRUAL: case FID_ASSIGNMENT: case FID_EXTERNAL_TASK:
    case FID_SUBPROJECT_READ_ONLY: case FID_RESPONSE_PENDING: case FID_TEAM_STATUS_PENDING:
    case FID_LEVELING_CAN_SPLIT: case FID_LEVEL_ASSIGNMENTS: case FID_WORK_CONTOUR: case FID_ASSIGNMENT_DELAY:
    case FID_ASSIGNMENT_UNITS: case FID_COST_RATE_TABLE: case FID_STATUS: case FID_CALENDAR:
        return false;
    default:
        return true;
    }
}

std::string DisplayTitleOrDefault(const CProjectRecords* records, int field, bool withDefault)
{
    return records ? records->FieldDisplayTitle(field, withDefault) : DefaultFieldTitleRef(field);
}

} // namespace

// ---- Aliases of a project --------------------------------------------------------------------

std::string CProjectRecords::GetFieldAlias(int field) const
{
    const int index = FindAliasIndex(m_aliasFieldIds, field);
    return index >= 0 ? m_aliasTexts[index] : std::string();
}

void CProjectRecords::SetFieldAlias(const std::string& text, int field)
{
    SetAliasIn(m_aliasFieldIds, m_aliasTexts, field, text);
}

void CProjectRecords::RemoveFieldAlias(int field) { RemoveAliasFrom(m_aliasFieldIds, m_aliasTexts, field); }

int CProjectRecords::FindFieldByAlias(std::string_view text) const
{
    for (std::size_t i = 0; i < m_aliasFieldIds.size() && i < m_aliasTexts.size(); ++i) {
        if (EqualNoCase(m_aliasTexts[i], text))
            return m_aliasFieldIds[i];
    }
    return FindFieldByTitle(text);
}

void CProjectRecords::FieldIdsFromTitles(const std::string& line, int count, std::vector<int>& ids) const
{
    ids.assign(std::max(0, count), -1);
    std::size_t start = 0;
    for (int i = 0; i < count && start <= line.size(); ++i) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos)
            tab = line.size();
        ids[i] = FindFieldByAlias(std::string_view(line).substr(start, tab - start));
        start = tab + 1;
    }
}

std::string CProjectRecords::FieldDisplayTitle(int field, bool withDefault) const
{
    const int index = FindAliasIndex(m_aliasFieldIds, field);
    if (index < 0)
        return DefaultFieldTitleRef(field);
    if (withDefault)
        return m_aliasTexts[index] + " (" + DefaultFieldTitleRef(field) + ")";
    return m_aliasTexts[index];
}

std::string GetDefaultFieldTitle(int field) { return DefaultFieldTitleRef(field); }

std::string GetDefaultFieldAlias(int field)
{
    const int index = FindAliasIndex(DefaultAliasFieldIds(), field);
    return index >= 0 ? DefaultAliasTexts()[index] : std::string();
}

void SetDefaultFieldAlias(int field, const std::string& text)
{
    SetAliasIn(DefaultAliasFieldIds(), DefaultAliasTexts(), field, text);
}

// ---- Style categories ------------------------------------------------------------------------

std::string CProjectRecords::GetStyleCategoryAlias(int category) const
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        return GetFieldAlias(flagField);
    const int index = FindAliasIndex(m_categoryAliasIds, category);
    return index >= 0 ? m_categoryAliasTexts[index] : std::string();
}

void CProjectRecords::SetStyleCategoryAlias(int category, const std::string& text)
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        SetFieldAlias(text, flagField);
    else
        SetAliasIn(m_categoryAliasIds, m_categoryAliasTexts, category, text);
}

std::string CProjectRecords::GetStyleCategoryTitle(int category) const
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        return FieldDisplayTitle(flagField, false);
    const int index = FindAliasIndex(m_categoryAliasIds, category);
    if (index >= 0)
        return m_categoryAliasTexts[index];
    return m_projectKind == 1 ? StyleCategoryActivityName(category) : StyleCategoryName(category);
}

std::string GetGlobalStyleCategoryTitle(int category)
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        return GetDefaultFieldAlias(flagField);
    const int index = FindAliasIndex(DefaultCategoryIds(), category);
    return index >= 0 ? DefaultCategoryTexts()[index] : std::string();
}

void SetGlobalStyleCategoryTitle(const std::string& text, int category)
{
    const int flagField = FlagFieldOfCategory(category);
    if (flagField >= 0)
        SetDefaultFieldAlias(flagField, text);
    else
        SetAliasIn(DefaultCategoryIds(), DefaultCategoryTexts(), category, text);
}

void CProjectRecords::ResetStyleCategoryAliases()
{
    m_categoryAliasIds.clear();
    m_categoryAliasTexts.clear();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (IsFlagField(field))
            RemoveFieldAlias(field);
    }
}

void ResetGlobalStyleCategoryTitles()
{
    DefaultCategoryIds().clear();
    DefaultCategoryTexts().clear();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (IsFlagField(field))
            RemoveAliasFrom(DefaultAliasFieldIds(), DefaultAliasTexts(), field);
    }
}

void CProjectRecords::ApplyDefaultCategoryTitles()
{
    m_categoryAliasIds = DefaultCategoryIds();
    m_categoryAliasTexts = DefaultCategoryTexts();
    for (int field = 0; field < kRollupFieldCount; ++field) {
        if (!IsFlagField(field))
            continue;
        const int index = FindAliasIndex(DefaultAliasFieldIds(), field);
        if (index >= 0)
            SetFieldAlias(DefaultAliasTexts()[index], field);
        else
            RemoveFieldAlias(field);
    }
}

// ---- Activity projects -----------------------------------------------------------------------

bool IsActivityProjectField(int field)
{
    if (field >= FID_BLANK)
        return true;
    switch (field) {
    case FID_COST: case FID_BASELINE_COST: case FID_ACTUAL_COST: case FID_COST_VARIANCE: case FID_REMAINING_COST:
    case FID_NAME: case FID_NOTES: case FID_WBS: case FID_CONSTRAINT_TYPE: case FID_CONSTRAINT_DATE:
    case FID_FREE_SLACK: case FID_TOTAL_SLACK:
    case FID_MILESTONE: case FID_PRIORITY: case FID_ACTUAL_DURATION: case FID_DURATION: case FID_REMAINING_DURATION:
    case FID_PERCENT_COMPLETE: case FID_START: case FID_FINISH: case FID_EARLY_START: case FID_EARLY_FINISH:
    case FID_LATE_START: case FID_LATE_FINISH:
    case FID_ACTUAL_START: case FID_ACTUAL_FINISH: case FID_BASELINE_START: case FID_BASELINE_FINISH:
    case FID_PREDECESSORS: case FID_SUCCESSORS: case FID_RESOURCE_NAMES: case FID_RESOURCE_INITIALS:
    case FID_ROLLUP: case FID_SUMMARY: case FID_RESUME: case FID_OUTLINE_NUMBER:
    case FID_NUMBER16: case FID_NUMBER17: case FID_NUMBER18: case FID_NUMBER19: case FID_NUMBER20: case FID_TEXT29:
    case FID_TEXT30: case FID_CALENDAR:
        return true;
    default:
        return false;
    }
}

int CProjectRecords::MapFieldForProjectKind(int field) const
{
    return m_projectKind == 1 && !IsActivityProjectField(field) ? FID_BLANK : field;
}

const DateValue& CProjectRecords::GetDefaultTimeFor(int constraintType) const
{
    int type = constraintType;
    if (type == CT_AS_SOON_AS_POSSIBLE || type == CT_AS_LATE_AS_POSSIBLE)
        type = m_scheduleFromStart ? CT_START_NO_EARLIER_THAN : CT_FINISH_NO_LATER_THAN;
    return type == CT_MUST_START_ON || type == CT_START_NO_EARLIER_THAN || type == CT_START_NO_LATER_THAN
               ? m_defaultStartTime
               : m_defaultEndTime;
}

// ---- Edits of tasks not yet inserted and of rows ----------------------------------------------

void CProjectRecords::ComputeNewTaskDates(int field, const std::string& text, std::vector<std::uint16_t>& fields,
                                          std::vector<std::string>& texts)
{
    CTaskData fresh(m_defaultDurationUnit, m_defaultWorkUnit);
    InitNewTaskFields(&fresh, -1, {}, {});
    const PackedDuration duration = GetDurationField(&fresh, FID_DURATION);
    // The new task would start at the project start, or end at the project finish when the
    // project is scheduled backwards, and last its default duration in working time.
    if (const CCalendar* calendar = FindLibraryCalendarByUid(-1)) {
        DateValue start, finish;
        if (m_scheduleFromStart) {
            start = m_projectStart;
            finish = calendar->AddWorkingMinutes(duration, start, false);
            calendar->SnapBackToWorkEnd(duration, finish);
        } else {
            finish = m_projectFinish;
            calendar->SnapBackToWorkEnd(duration, finish);
            start = calendar->AddWorkingMinutes(duration, finish, true);
            calendar->SnapForwardToWorkStart(duration, start);
        }
        fresh.SetDate(FID_START, start);
        fresh.SetDate(FID_FINISH, finish);
    }
    PropagateFieldEdit(&fresh, field, text, fields, texts);
}

void CProjectRecords::PropagateRowFieldEdit(int row, int field, const std::string& text,
                                            std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    PropagateFieldEdit(GetRowTaskRecord(row), field, text, fields, texts);
}

void CProjectRecords::PropagateTaskFieldEdit(int index, int field, const std::string& text,
                                             std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    PropagateFieldEdit(GetTaskDataAt(index), field, text, fields, texts);
}

// ---- Field lists -----------------------------------------------------------------------------

void SplitTrailingNumber(const std::string& text, std::string& prefix, std::uint64_t& number)
{
    std::size_t digitsAt = text.size();
    while (digitsAt > 0 && text[digitsAt - 1] >= '0' && text[digitsAt - 1] <= '9')
        --digitsAt;
    prefix = text.substr(0, digitsAt);
    number = 0;
    for (std::size_t i = digitsAt; i < text.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        number = number > (UINT64_MAX - digit) / 10 ? UINT64_MAX : number * 10 + digit;
    }
}

void InsertFieldChoiceSorted(std::vector<std::string>& firsts, std::vector<std::string>& seconds,
                             std::vector<int>& ids, const std::string& first, const std::string& second, int id)
{
    std::string prefix;
    std::uint64_t number = 0;
    SplitTrailingNumber(first, prefix, number);
    std::size_t at = firsts.size();
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        std::string otherPrefix;
        std::uint64_t otherNumber = 0;
        SplitTrailingNumber(firsts[i], otherPrefix, otherNumber);
        const int order = CompareNoCase(otherPrefix, prefix);
        if (order > 0 || (order == 0 && otherNumber > number)) {
            at = i;
            break;
        }
    }
    firsts.insert(firsts.begin() + static_cast<std::ptrdiff_t>(at), first);
    seconds.insert(seconds.begin() + static_cast<std::ptrdiff_t>(at), second);
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), id);
}

void CollectFieldChoices(std::vector<std::string>& titles, std::vector<int>& ids, const SFieldChoiceOptions& options,
                         const CProjectRecords* records)
{
    titles.clear();
    ids.clear();
    if (options.pageConnectorOnly) {
        if (options.withBlank) {
            titles.push_back(DisplayTitleOrDefault(records, FID_BLANK, false));
            ids.push_back(FID_BLANK);
        }
        titles.push_back(DisplayTitleOrDefault(records, FID_PAGE_CONNECTOR, false));
        ids.push_back(FID_PAGE_CONNECTOR);
        return;
    }
    int first = 0;
    int last = FID_PAGE_CONNECTOR;
    if (options.kind == 2) {
        first = 245;
        last = 281;
    }
    if (options.withBlank) {
        if (options.kind == 2)
            first = FID_BLANK;
        else
            last = FID_BLANK;
    }
    const bool activity = records && records->m_projectKind == 1;
    std::vector<std::string> firsts, seconds;
    std::vector<int> collected;
    for (int field = first; field <= last; ++field) {
        if (FieldValueType(field) == FT_COMPUTED || field == FID_PAGE_CONNECTOR)
            continue;
        if (activity && !IsActivityProjectField(field))
            continue;
        if ((options.customTextsOnly && !IsCustomTextField(field)) ||
            (options.plainTexts && !IsPlainTextField(field)) || (options.keyFields && !IsKeyField(field)) ||
            (options.groupingTexts && !IsGroupingTextField(field)) ||
            (options.datesOnly && FieldValueType(field) != FT_DATE) ||
            (options.scheduleDatesOnly && !IsScheduleDateField(field)) ||
            (options.codeTexts && !IsCodeTextField(field)) || (options.commonFields && !IsCommonField(field)))
            continue;
        const std::string& title = DefaultFieldTitleRef(field);
        if (!records) {
            InsertFieldChoiceSorted(firsts, seconds, collected, title, {}, field);
        } else if (field == FID_NAME && options.kind == 1 && records->HasWorkingSetRows()) {
            InsertFieldChoiceSorted(firsts, seconds, collected, records->FieldDisplayTitle(field, false), {}, field);
        } else if (const std::string alias = records->GetFieldAlias(field);
                   options.withAliases &&
                   std::find(records->m_aliasFieldIds.begin(), records->m_aliasFieldIds.end(),
                             static_cast<std::uint16_t>(field)) != records->m_aliasFieldIds.end()) {
            InsertFieldChoiceSorted(firsts, seconds, collected, title, alias, field);
            InsertFieldChoiceSorted(firsts, seconds, collected, alias, title, field);
        } else {
            InsertFieldChoiceSorted(firsts, seconds, collected, title, {}, field);
        }
    }
    if (!TV_CHECK(firsts.size() == seconds.size() && firsts.size() == collected.size()))
        return;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        titles.push_back(seconds[i].empty() ? firsts[i] : firsts[i] + " (" + seconds[i] + ")");
        ids.push_back(collected[i]);
    }
}

void FillFieldList(IFieldComboBox& combo, SFieldChoiceOptions options, const CProjectRecords* records)
{
    options.groupingTexts = false;
    std::vector<std::string> titles;
    std::vector<int> ids;
    CollectFieldChoices(titles, ids, options, records);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const int at = combo.InsertString(static_cast<int>(i), titles[i]);
        if (at >= 0)
            combo.SetItemData(at, ids[i]);
    }
}

void DDX_FieldCombo(const CProjectRecords* records, bool saveAndValidate, IFieldComboBox& combo, int& field)
{
    if (saveAndValidate) {
        const int selected = combo.GetCurSel();
        field = selected >= 0 ? combo.GetItemData(selected) : -1;
        return;
    }
    int found = -1;
    if (field >= 0) {
        const std::string title = DisplayTitleOrDefault(records, field, true);
        for (int i = 0; i < combo.GetCount() && found < 0; ++i) {
            if (combo.GetText(i) == title)
                found = i;
        }
        for (int i = 0; i < combo.GetCount() && found < 0; ++i) {
            if (combo.GetItemData(i) == field)
                found = i;
        }
    }
    combo.SetCurSel(found);
}
