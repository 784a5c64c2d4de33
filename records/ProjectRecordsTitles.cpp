/*
 * Turns field ids into sorted titles for list and combo boxes, and works out the field edits a
 * task would get before it is inserted. Candidate ids are walked in numeric order, filtered by the
 * predicates the caller's options switch on, and put into three parallel vectors that must stay in
 * step: sort text, bracketed second text and id. The result goes into a combo with the field id as
 * item data, and the exchange function later reads that id back, so a combo has to be filled
 * before a field is exchanged with it.
 */
#include "records/ProjectRecords.h"
#include "records/CalendarLibrary.h"
#include "records/FieldChoices.h"
#include "records/FieldRules.h"

#include "calendars/Calendar.h"
#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>

// The sorted field lists of list and combo boxes under the titles the user sees, and the field
// edits of tasks not yet inserted and of rows.

namespace {

bool IsHyperlinkField(int field) { return field >= FID_HYPERLINK && field <= FID_HYPERLINK_HREF; }

// The first ten texts are matched one by one and the rest by range, so the test does not need
// FID_TEXT10 and FID_TEXT11 to have adjoining ids.
bool IsCustomTextField(int field)
{
    switch (field) {
    case FID_TEXT1: case FID_TEXT2: case FID_TEXT3: case FID_TEXT4: case FID_TEXT5: case FID_TEXT6: case FID_TEXT7:
    case FID_TEXT8: case FID_TEXT9: case FID_TEXT10: return true;
    default: return field >= FID_TEXT11 && field <= FID_TEXT30;
    }
}

// FID_BLANK is accepted before the type is looked at, so a requested blank entry survives this
// filter whatever its value type is.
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

// Starts from all date fields and takes out the excluded ones. Three exclusions are id ranges, so
// a new date id placed between FID_EARLY_START and FID_LATE_FINISH, for example, is excluded as
// well without any change here.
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

// Works by exclusion: a field not named in the switch counts as common, so a newly added field
// appears in these lists until it is entered here.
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

// Without records there are no aliases to consult, so the default title is returned and
// withDefault has no effect.
std::string DisplayTitleOrDefault(const CProjectRecords* records, int field, bool withDefault)
{
    return records ? records->FieldDisplayTitle(field, withDefault) : DefaultFieldTitleRef(field);
}

} // namespace

// ---- Edits of tasks not yet inserted ---------------------------------------------------------

void CProjectRecords::ComputeNewTaskDates(int field, const std::string& text, std::vector<std::uint16_t>& fields,
                                          std::vector<std::string>& texts)
{
    // A scratch record that lives for this call. It gets the default fields and then dates, so
    // that PropagateFieldEdit works out the edit against the values a real new task would have.
    CTaskData fresh(Settings().GetDefaultDurationUnit(), Settings().GetDefaultWorkUnit());
    InitNewTaskFields(&fresh, -1, {}, {});
    const PackedDuration duration = GetDurationField(&fresh, FID_DURATION);
    // The new task would start at the project start, or end at the project finish when the
    // project is scheduled backwards, and last its default duration in working time.
    if (const CCalendar* calendar = FindLibraryCalendarByUid(-1)) {
        // The order of steps differs by direction. Forward, the finish is derived from the start
        // and then snapped. Backward, the finish is snapped first because the start is counted
        // back from it; snapping it afterwards would leave the start measured from a different
        // moment.
        DateValue start, finish;
        if (Settings().GetScheduleFromStart()) {
            start = Status().GetProjectStart();
            finish = calendar->AddWorkingMinutes(duration, start, false);
            calendar->SnapBackToWorkEnd(duration, finish);
        } else {
            finish = Status().GetProjectFinish();
            calendar->SnapBackToWorkEnd(duration, finish);
            start = calendar->AddWorkingMinutes(duration, finish, true);
            calendar->SnapForwardToWorkStart(duration, start);
        }
        fresh.SetDate(FID_START, start);
        fresh.SetDate(FID_FINISH, finish);
    }
    PropagateFieldEdit(&fresh, field, text, fields, texts);
}

// ---- Field lists -----------------------------------------------------------------------------

void SplitTrailingNumber(const std::string& text, std::string& prefix, std::uint64_t& number)
{
    // Walks back over the digits at the end: "Text10" gives "Text" and 10. A text without final
    // digits gives the whole text and 0, and one made up of digits gives an empty prefix.
    std::size_t digitsAt = text.size();
    while (digitsAt > 0 && text[digitsAt - 1] >= '0' && text[digitsAt - 1] <= '9')
        --digitsAt;
    prefix = text.substr(0, digitsAt);
    number = 0;
    for (std::size_t i = digitsAt; i < text.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // The test comes before the multiplication and tells exactly whether number * 10 + digit
        // would pass UINT64_MAX. Such a number stays at the maximum instead of wrapping round to a
        // small one and sorting too early.
        number = number > (UINT64_MAX - digit) / 10 ? UINT64_MAX : number * 10 + digit;
    }
}

// Compares prefixes without case and then the trailing numbers, so "Text2" comes before "Text10".
// The vectors must already be in this order. An entry equal to an existing one goes after it, so
// ties keep the order of insertion.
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
    // This option overrides the filters below: the list is the page connector alone, with the
    // blank entry ahead of it if asked for.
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
    // The blank field is brought in by moving one end of the id range to FID_BLANK: the lower end
    // for kind 2, the upper end otherwise. It still has to pass the filters like any other id.
    if (options.withBlank) {
        if (options.kind == 2)
            first = FID_BLANK;
        else
            last = FID_BLANK;
    }
    const bool activity = records && records->Settings().GetProjectKind() == 1;
    std::vector<std::string> firsts, seconds;
    std::vector<int> collected;
    for (int field = first; field <= last; ++field) {
        // The range may take in the page connector, but it is offered only through the branch
        // above.
        if (FieldValueType(field) == FT_COMPUTED || field == FID_PAGE_CONNECTOR)
            continue;
        if (activity && !IsActivityProjectField(field))
            continue;
        // The options add up: a field must pass every filter that is switched on, and one failed
        // test drops it.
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
        } else if (field == FID_NAME && options.kind == 1 && records->Rows().HasWorkingSetRows()) {
            InsertFieldChoiceSorted(firsts, seconds, collected, records->FieldDisplayTitle(field, false), {}, field);
        } else if (const std::string alias = records->GetFieldAlias(field);
                   options.withAliases &&
                   records->FieldTitles().HasFieldAlias(field)) {
            // A field with an alias is listed twice under the same id, so it can be found by
            // either name. Title "Text1" with alias "Region" gives "Text1 (Region)", sorted under
            // Text1, and "Region (Text1)", sorted under Region.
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
    // The options are passed by value, so clearing this one does not reach the caller's copy.
    options.groupingTexts = false;
    std::vector<std::string> titles;
    std::vector<int> ids;
    CollectFieldChoices(titles, ids, options, records);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The item data goes to the position the control reports, which need not be the one asked
        // for. A negative result means there is no entry to attach the id to.
        const int at = combo.InsertString(static_cast<int>(i), titles[i]);
        if (at >= 0)
            combo.SetItemData(at, ids[i]);
    }
}

// Saving copies the selected entry's id to the field, or -1 when nothing is selected. Loading goes
// the other way and selects the entry for the field.
void DDX_FieldCombo(const CProjectRecords* records, bool saveAndValidate, IFieldComboBox& combo, int& field)
{
    if (saveAndValidate) {
        const int selected = combo.GetCurSel();
        field = selected >= 0 ? combo.GetItemData(selected) : -1;
        return;
    }
    int found = -1;
    if (field >= 0) {
        // The exact title is tried first. A bracketed entry such as "Text1 (Region)" does not
        // equal the plain title, so the second loop falls back to the id and takes the first entry
        // that carries it.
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
