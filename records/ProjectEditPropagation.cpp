/*
 * Turns one typed edit of a task field into the set of texts that keeps the related fields
 * consistent, without storing anything itself. The row and index entry points look up the task
 * record and hand it to PropagateFieldEdit, which picks one handler by field group: constraint,
 * cost, duration, work or hyperlink. Each handler reads the task's current values, parses the
 * typed text with the display settings and appends its results through CPairs to two parallel
 * lists owned by the caller. Current values are read from the task as it was before the edit, so
 * the handlers must run before any of the pairs are applied. A handler may also add nothing.
 */
#include "records/ProjectEditPropagation.h"
#include "records/ProjectCalendars.h"
#include "records/ProjectFields.h"
#include "records/ProjectLinks.h"
#include "records/ProjectRows.h"
#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectFieldTexts.h"
#include "records/FieldRules.h"

#include "values/ProjectLocale.h"

#include "calendars/Calendar.h"
#include "platform/LogTarget.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

// What else changes when one field of a task is edited: progress, costs, constraints and the
// parts of a hyperlink. The answer is a list of (field, text) pairs for the text setters.

namespace {

// Date format of the texts handed on: "%Y-%m-%dT%H:%M".
constexpr int kIsoDateFormat = 37;

// Tells which end of the task a dated constraint holds. The constraint handler uses it to pick a
// date to fall back on, and to notice an edit at the opposite end.
bool IsStartConstraint(int type)
{
    return type == CT_MUST_START_ON || type == CT_START_NO_EARLIER_THAN || type == CT_START_NO_LATER_THAN;
}
bool IsFinishConstraint(int type)
{
    return type == CT_MUST_FINISH_ON || type == CT_FINISH_NO_EARLIER_THAN || type == CT_FINISH_NO_LATER_THAN;
}

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero; c > 0.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The remainder of a C++ division keeps the sign of the product, so its absolute value is
    // compared and the correction follows the product's sign. For 5 * 50 / 100 the product 250
    // gives 2 remainder 50, which rounds to 3; -250 gives -3.
    const std::int64_t product = a * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= c)
        quotient += product < 0 ? -1 : 1;
    return static_cast<std::int32_t>(quotient);
}

// The leading decimal integer of a text after blanks, with an optional sign; 0 without digits.
int LeadingInteger(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // The value is held at INT_MAX + 1 while reading, so a long run of digits cannot overflow.
    // That one extra step lets a negative text reach INT_MIN; a positive one is cut to INT_MAX
    // afterwards.
    std::int64_t value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos)
        value = std::min<std::int64_t>(value * 10 + (text[pos] - '0'), static_cast<std::int64_t>(INT_MAX) + 1);
    value = negative ? -value : std::min<std::int64_t>(value, INT_MAX);
    return static_cast<int>(value);
}

// An amount with the unit and estimated flag of another duration.
PackedDuration WithAmountOf(PackedDuration like, std::int32_t amount)
{
    // A packed duration keeps its amount above the low five bits, which hold the unit and flag.
    // The shift is done unsigned so that a negative amount has a defined result. An amount of 480
    // becomes 15360 plus the five bits of the other duration.
    return static_cast<PackedDuration>(static_cast<std::uint32_t>(amount) << 5) | (like & 0x1F);
}

// The actual part of a total amount at a typed percentage.
std::int32_t ActualOfPercent(std::int32_t total, int percent)
{
    // Percentages outside 0 to 100 are clamped, so the actual part stays between nothing and the
    // total. A total of 480 at 33 % is 158.4 and gives 158; callers take the rest as 480 - 158 =
    // 322, so the two parts add up exactly.
    return percent <= 0 ? 0 : percent >= 100 ? total : MulDiv(total, percent, 100);
}

// Percent complete from an actual and a total amount.
int PercentOf(std::int32_t actual, std::int32_t total)
{
    // The test for positive amounts also keeps the division away from a zero total. The result is
    // rounded, so 479 of 480 already gives 100.
    return actual > 0 && total > 0 ? MulDiv(actual, 100, total) : 0;
}

// Appends to the caller's two lists in step, so that index i in one belongs to index i in the
// other. It holds references only and must not outlive the lists. Entries already there are kept.
class CPairs
{
public:
    CPairs(std::vector<std::uint16_t>& fields, std::vector<std::string>& texts) : m_fields(fields), m_texts(texts) {}
    void Add(int field, const std::string& text)
    {
        m_fields.push_back(static_cast<std::uint16_t>(field));
        m_texts.push_back(text);
    }

private:
    std::vector<std::uint16_t>& m_fields;
    std::vector<std::string>& m_texts;
};

} // namespace

// A date that is not valid becomes an empty text, which the handlers also use to clear a date
// field.
std::string CProjectEditPropagation::FormatIsoDate(const DateValue& value) const
{
    return value.IsValid() ? m_settings.DisplayDates().FormatDateValue(kIsoDateFormat, value) : std::string();
}

std::string CProjectEditPropagation::TaskIsoDateText(const CTaskData* task, int field) const
{
    DateValue value = GetDateField(task, field);
    return FormatIsoDate(value);
}

void CProjectEditPropagation::PropagateFieldEdit(const CTaskData* task, int field, const std::string& text,
                                         std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    // When the settings report a link to MS Project, nothing is derived and both lists stay as
    // they came. The null check runs only after that test, and a null task also ends here, so the
    // handlers can use the task without checking it again.
    if (m_settings.IsLinkedToMsProject() || !TV_CHECK(task != nullptr))
        return;
    switch (field) {
    case FID_CONSTRAINT_TYPE:
    case FID_CONSTRAINT_DATE:
    case FID_START:
    case FID_FINISH:
    case FID_PREDECESSORS:
    case FID_UNIQUE_ID_PREDECESSORS:
        PropagateConstraintEdit(task, field, text, fields, texts);
        return;
    case FID_COST:
    case FID_FIXED_COST:
    case FID_ACTUAL_COST:
    case FID_REMAINING_COST:
        PropagateCostEdit(task, field, text, fields, texts);
        return;
    case FID_PERCENT_COMPLETE:
    case FID_ACTUAL_DURATION:
    case FID_DURATION:
    case FID_REMAINING_DURATION:
    case FID_ACTUAL_START:
    case FID_ACTUAL_FINISH:
        PropagateDurationEdit(task, field, text, fields, texts);
        return;
    case FID_PERCENT_WORK_COMPLETE:
    case FID_ACTUAL_WORK:
    case FID_REMAINING_WORK:
    case FID_WORK:
        PropagateWorkEdit(task, field, text, fields, texts);
        return;
    case FID_HYPERLINK:
    case FID_HYPERLINK_ADDRESS:
    case FID_HYPERLINK_SUBADDRESS:
    case FID_HYPERLINK_HREF:
        PropagateHyperlinkEdit(task, field, text, fields, texts);
        return;
    // A field outside these groups has no dependants here. Not even the edited field itself is
    // added.
    default:
        return;
    }
}

// Keeps constraint type and constraint date in agreement: the two undated types go with an empty
// date, the others with a date. In each branch the date pair is added before the type pair.
void CProjectEditPropagation::PropagateConstraintEdit(const CTaskData* task, int field, const std::string& text,
                                              std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const int language = m_settings.DisplayNumbers().language;
    const auto typeText = [language](int type) { return LocalizedEnumText(ETF_FULL, 0, type, language); };
    // The type that stands for no date constraint depends on the scheduling direction: as soon as
    // possible from the project start, as late as possible from its finish.
    const int looseType = m_settings.GetScheduleFromStart() ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
    const int currentType = static_cast<int>(GetEnumField(task, FID_CONSTRAINT_TYPE));

    if (field == FID_CONSTRAINT_TYPE) {
        int type = CT_AS_SOON_AS_POSSIBLE;
        // The type name is read in the display language, the same one typeText writes. A name that
        // cannot be read counts as as soon as possible, so the date is cleared.
        if (!ParseLocalizedEnum(0, language, text, type))
            type = CT_AS_SOON_AS_POSSIBLE;
        std::string dateText;
        if (type != CT_AS_SOON_AS_POSSIBLE && type != CT_AS_LATE_AS_POSSIBLE) {
            // A dated type keeps the constraint date the task already has. Without one it takes
            // the end it restricts: start no earlier than takes Start, finish no later than takes
            // Finish.
            dateText = TaskIsoDateText(task, FID_CONSTRAINT_DATE);
            if (dateText.empty())
                dateText = TaskIsoDateText(task, IsStartConstraint(type) ? FID_START : FID_FINISH);
        }
        pairs.Add(FID_CONSTRAINT_DATE, dateText);
        pairs.Add(FID_CONSTRAINT_TYPE, text);
        return;
    }

    if (field == FID_CONSTRAINT_DATE) {
        DateValue date;
        // This first reading only finds out whether the date was emptied. The time of day to
        // assume depends on the constraint type, which is not settled yet, so the text is read a
        // second time below.
        const bool read = m_settings.DisplayDates().ParseDateValue(text, date, m_settings.GetDefaultStartTime());
        int type = looseType;
        std::string dateText;
        if (!read || !date.IsEmpty()) {
            type = currentType;
            // An undated type cannot hold the typed date, so it is replaced by the usual dated one
            // for the scheduling direction. A type that already has a date is kept.
            if (type == CT_AS_SOON_AS_POSSIBLE || type == CT_AS_LATE_AS_POSSIBLE)
                type = m_settings.GetScheduleFromStart() ? CT_START_NO_EARLIER_THAN : CT_FINISH_NO_LATER_THAN;
            m_settings.DisplayDates().ParseDateValue(text, date, m_settings.GetDefaultTimeFor(type));
            dateText = FormatIsoDate(date);
        }
        pairs.Add(FID_CONSTRAINT_DATE, dateText);
        pairs.Add(FID_CONSTRAINT_TYPE, typeText(type));
        return;
    }

    if (field == FID_START || field == FID_FINISH) {
        // A typed Start or Finish becomes a date constraint on that same end, no earlier than when
        // scheduling from the start and no later than otherwise.
        const bool start = field == FID_START;
        const int type =
            start ? (m_settings.GetScheduleFromStart() ? CT_START_NO_EARLIER_THAN : CT_START_NO_LATER_THAN)
                  : (m_settings.GetScheduleFromStart() ? CT_FINISH_NO_EARLIER_THAN : CT_FINISH_NO_LATER_THAN);
        DateValue date;
        m_settings.DisplayDates().ParseDateValue(
            text, date, start ? m_settings.GetDefaultStartTime() : m_settings.GetDefaultEndTime());
        if (date.IsValid() && (start ? IsFinishConstraint(currentType) : IsStartConstraint(currentType))) {
            // The new constraint replaces one that held the other end. To leave that end where it
            // is, the duration is recalculated between the typed date and the task's existing
            // opposite date.
            DateValue from, to;
            from = GetDateField(task, FID_START);
            to = GetDateField(task, FID_FINISH);
            (start ? from : to) = date;
            const PackedDuration duration = m_fields.GetDurationField(task, FID_DURATION);
            // Stays 0 when working time is needed but there is no project calendar.
            std::int32_t amount = 0;
            // Elapsed units count clock time, so the difference in days is multiplied by 1440
            // minutes: 1.5 days gives 2160. Other units count only working time on the project
            // calendar.
            if (DurationUnitOf(duration) >= DU_ELAPSED_MINUTES) {
                amount = static_cast<std::int32_t>(std::trunc((to.m_dt - from.m_dt) * 1440.0));
            } else if (const CCalendar* calendar = m_calendars.GetProjectCalendar()) {
                amount = DurationAmount(calendar->WorkingMinutesBetween(from, to, DurationUnitOf(duration)));
            }
            pairs.Add(FID_DURATION, m_settings.DisplayNumbers().FormatDuration(WithAmountOf(duration, amount), 0));
        }
        pairs.Add(FID_CONSTRAINT_DATE, FormatIsoDate(date));
        pairs.Add(FID_CONSTRAINT_TYPE, typeText(type));
        return;
    }

    // A first predecessor takes over from a date constraint.
    if (m_links.TaskHasPredecessor(task->UniqueId()) || currentType == CT_AS_SOON_AS_POSSIBLE ||
        currentType == CT_AS_LATE_AS_POSSIBLE)
        return;
    // Reached only when the task has no predecessor yet and carries a dated constraint. The typed
    // predecessors are passed on first, then the constraint is loosened.
    pairs.Add(field, text);
    pairs.Add(FID_CONSTRAINT_DATE, std::string());
    pairs.Add(FID_CONSTRAINT_TYPE, typeText(looseType));
}

// Treats Fixed Cost as the total of actual and remaining cost, and adjusts one of the other two
// amounts to the typed one. A Cost edit is written to Fixed Cost.
void CProjectEditPropagation::PropagateCostEdit(const CTaskData* task, int field, const std::string& text,
                                        std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const bool fixedCostEdit = field == FID_COST || field == FID_FIXED_COST;
    // With calculated cost progress only the total is passed on. Typed actual or remaining costs
    // then add nothing.
    if (m_settings.GetCalculateCostProgress()) {
        if (fixedCostEdit)
            pairs.Add(FID_FIXED_COST, text);
        return;
    }
    CostValue typed;
    if (!m_settings.DisplayCurrency().ParseCurrency(text, typed))
        typed = CostValue{};
    CostValue actual, fixed, remaining;
    actual = GetCostField(task, FID_ACTUAL_COST);
    fixed = GetCostField(task, FID_FIXED_COST);
    remaining = GetCostField(task, FID_REMAINING_COST);
    // Leaves out a derived amount that the task already shows. A current value whose state is not
    // valid is written even if its amount happens to match.
    const auto addWhenChanged = [&](int target, const CostValue& current, std::int64_t amount) {
        if (current.m_amount != amount || current.m_state != COST_VALID)
            pairs.Add(target, m_settings.DisplayCurrency().FormatCurrency(CostValue{amount, COST_VALID}));
    };
    if (fixedCostEdit) {
        pairs.Add(FID_FIXED_COST, text);
        // With 300 already spent, a typed total of 1000 leaves 700 remaining.
        addWhenChanged(FID_REMAINING_COST, remaining, typed.m_amount - actual.m_amount);
    } else if (field == FID_ACTUAL_COST) {
        pairs.Add(FID_ACTUAL_COST, text);
        std::int64_t newRemaining = fixed.m_amount - typed.m_amount;
        // Spending more than the total raises the total to match. With a fixed cost of 1000, a
        // typed actual of 1200 makes Fixed Cost 1200 and leaves 0 remaining; a typed 400 keeps the
        // 1000 and leaves 600.
        if (typed.m_amount > fixed.m_amount) {
            pairs.Add(FID_FIXED_COST, text);
            newRemaining = 0;
        }
        addWhenChanged(FID_REMAINING_COST, remaining, newRemaining);
    } else {
        pairs.Add(FID_REMAINING_COST, text);
        addWhenChanged(FID_FIXED_COST, fixed, actual.m_amount + typed.m_amount);
    }
}

// Keeps Duration equal to Actual Duration plus Remaining Duration, and brings Percent Complete and
// the actual dates in line. Remaining is found by subtraction from the rounded actual, so rounding
// does not break the sum. The typed text is passed on unchanged, while derived values are
// formatted anew.
void CProjectEditPropagation::PropagateDurationEdit(const CTaskData* task, int field, const std::string& text,
                                            std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const PackedDuration duration = m_fields.GetDurationField(task, FID_DURATION);
    const PackedDuration actualDuration = m_fields.GetDurationField(task, FID_ACTUAL_DURATION);
    const int percent = GetPercentField(task, FID_PERCENT_COMPLETE);
    const auto durationText = [this](PackedDuration value) {
        return m_settings.DisplayNumbers().FormatDuration(value, 0);
    };
    // Actual Start and Actual Finish follow the task's dates by the new percentage.
    const auto addActualDates = [&](int newPercent) {
        // An empty text clears the date: no start is recorded at 0 %, and no finish below 100 %.
        pairs.Add(FID_ACTUAL_START, newPercent > 0 ? TaskIsoDateText(task, FID_START) : std::string());
        pairs.Add(FID_ACTUAL_FINISH, newPercent >= 100 ? TaskIsoDateText(task, FID_FINISH) : std::string());
    };
    // The date reached from `from` after a duration of working time on the project calendar.
    const auto finishAfter = [this](const DateValue& from, PackedDuration length) {
        // Without a project calendar the result is an invalid date, which is then formatted as an
        // empty text.
        const CCalendar* calendar = m_calendars.GetProjectCalendar();
        if (!calendar)
            return DateValue::Invalid();
        DateValue finish = calendar->AddWorkingMinutes(length, from, false);
        calendar->SnapBackToWorkEnd(length, finish);
        return finish;
    };

    switch (field) {
    case FID_PERCENT_COMPLETE: {
        const int typed = LeadingInteger(text);
        const std::int32_t total = DurationAmount(duration);
        // A duration of 960 at 33 % gives an actual of 317 and a remainder of 643, both in the
        // unit of the task's duration.
        const std::int32_t actual = ActualOfPercent(total, typed);
        pairs.Add(FID_PERCENT_COMPLETE, text);
        addActualDates(typed);
        pairs.Add(FID_ACTUAL_DURATION, durationText(WithAmountOf(duration, actual)));
        pairs.Add(FID_REMAINING_DURATION, durationText(WithAmountOf(duration, total - actual)));
        return;
    }
    case FID_ACTUAL_DURATION: {
        const PackedDuration typed =
            m_settings.DisplayNumbers().ParseDurationUnits(text, m_settings.GetDefaultDurationUnit());
        const std::int32_t actual = DurationAmount(typed);
        PackedDuration total = duration;
        pairs.Add(FID_ACTUAL_DURATION, text);
        // The typed amount becomes the whole duration when it exceeds the old one or the task was
        // complete. A finished task of 480 with 240 typed thus becomes a finished task of 240, not
        // one at 50 %.
        const bool replaced = actual > DurationAmount(duration) || percent == 100;
        if (replaced) {
            total = typed;
            pairs.Add(FID_DURATION, text);
        }
        const std::int32_t totalAmount = DurationAmount(total);
        // The comparison comes first so that 0 of 0 counts as complete here, where PercentOf would
        // give 0.
        const int newPercent = actual >= totalAmount ? 100 : PercentOf(actual, totalAmount);
        pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(newPercent));
        pairs.Add(FID_ACTUAL_START, newPercent > 0 ? TaskIsoDateText(task, FID_START) : std::string());
        std::string finishText;
        if (newPercent >= 100) {
            // A replaced duration makes the task's Finish out of date, so the end is worked out
            // from Start. Otherwise the existing Finish still fits.
            if (replaced) {
                DateValue start = GetDateField(task, FID_START);
                finishText = FormatIsoDate(finishAfter(start, total));
            } else {
                finishText = TaskIsoDateText(task, FID_FINISH);
            }
        }
        pairs.Add(FID_ACTUAL_FINISH, finishText);
        pairs.Add(FID_REMAINING_DURATION, durationText(WithAmountOf(total, totalAmount - actual)));
        return;
    }
    case FID_DURATION: {
        const PackedDuration typed =
            m_settings.DisplayNumbers().ParseDurationUnits(text, m_settings.GetDefaultDurationUnit());
        const std::int32_t total = DurationAmount(typed);
        std::int32_t actual = DurationAmount(actualDuration);
        pairs.Add(FID_DURATION, text);
        // The actual part cannot exceed the new total, and a complete task stays complete at its
        // new length. With 300 done, a typed 240 gives an actual of 240, 100 % and nothing
        // remaining; a typed 600 gives 50 % and 300 remaining.
        if (actual > total || percent == 100) {
            actual = total;
            pairs.Add(FID_ACTUAL_DURATION, text);
        }
        // Unlike an Actual Duration edit, nothing done of nothing is 0 %.
        const int newPercent = actual >= total && total > 0 ? 100 : PercentOf(actual, total);
        pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(newPercent));
        addActualDates(newPercent);
        pairs.Add(FID_REMAINING_DURATION, durationText(WithAmountOf(typed, total - actual)));
        return;
    }
    case FID_REMAINING_DURATION: {
        const PackedDuration typed =
            m_settings.DisplayNumbers().ParseDurationUnits(text, m_settings.GetDefaultDurationUnit());
        // The typed remainder is added to what is done: 120 on top of 360 makes 480 at 75 %. If no
        // sum can be formed, nothing is added, not even the typed text.
        const std::optional<PackedDuration> total = AddPackedDurations(typed, actualDuration);
        if (!total)
            return;
        const std::int32_t actual = DurationAmount(actualDuration);
        const int newPercent = actual >= DurationAmount(*total) ? 100 : PercentOf(actual, DurationAmount(*total));
        pairs.Add(FID_REMAINING_DURATION, text);
        pairs.Add(FID_DURATION, durationText(*total));
        pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(newPercent));
        addActualDates(newPercent);
        return;
    }
    case FID_ACTUAL_START: {
        DateValue start;
        const bool read = m_settings.DisplayDates().ParseDateValue(text, start, m_settings.GetDefaultStartTime());
        // Emptying Actual Start takes all progress back: no finish, 0 %, no actual duration, and
        // the whole duration remaining.
        if (read && start.IsEmpty()) {
            pairs.Add(FID_ACTUAL_START, text);
            pairs.Add(FID_ACTUAL_FINISH, std::string());
            if (percent != 0)
                pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(0));
            pairs.Add(FID_ACTUAL_DURATION, durationText(WithAmountOf(duration, 0)));
            pairs.Add(FID_REMAINING_DURATION, durationText(duration));
            return;
        }
        DateValue actualFinish = GetDateField(task, FID_ACTUAL_FINISH);
        // The typed start is passed on only for a task that has an Actual Finish. A date that is
        // not valid adds nothing.
        if (!start.IsValid() || !actualFinish.IsValid())
            return;
        pairs.Add(FID_ACTUAL_START, text);
        // The finish moves along with the start, so the actual duration stays as it is.
        pairs.Add(FID_ACTUAL_FINISH, FormatIsoDate(finishAfter(start, actualDuration)));
        return;
    }
    case FID_ACTUAL_FINISH: {
        DateValue finish;
        const bool read = m_settings.DisplayDates().ParseDateValue(text, finish, m_settings.GetDefaultEndTime());
        // Emptying Actual Finish reopens the task at 99 %. For a duration of 480 that is 475 done
        // and 5 remaining.
        if (read && finish.IsEmpty()) {
            pairs.Add(FID_ACTUAL_FINISH, text);
            // A task already at 99 % needs no new amounts.
            if (percent == 99)
                return;
            const std::int32_t total = DurationAmount(duration);
            const std::int32_t actual = MulDiv(total, 99, 100);
            pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(99));
            pairs.Add(FID_ACTUAL_DURATION, durationText(WithAmountOf(duration, actual)));
            pairs.Add(FID_REMAINING_DURATION, durationText(WithAmountOf(duration, total - actual)));
            return;
        }
        if (!finish.IsValid())
            return;
        pairs.Add(FID_ACTUAL_FINISH, text);
        if (percent != 100)
            pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(100));
        // The recorded start is preferred, with the scheduled Start as the fallback when there is
        // none.
        DateValue start = GetDateField(task, FID_ACTUAL_START);
        if (!start.IsValid())
            start = GetDateField(task, FID_START);
        TV_CHECK(start.IsValid());
        std::int32_t amount = 0;
        // A start that is missing, later than the finish or less than half a second before it is
        // set to the finish, giving a length of 0. The half second absorbs rounding in dates kept
        // as fractions of a day.
        if (!start.IsValid() || start.m_dt > finish.m_dt - kHalfSecondInDays) {
            start = finish;
        } else if (const CCalendar* calendar = m_calendars.GetProjectCalendar()) {
            amount = DurationAmount(calendar->WorkingMinutesBetween(start, finish, DurationUnitOf(duration)));
        }
        // A finished task has the same duration and actual duration, so one text serves both and
        // the remainder is 0.
        const std::string newDuration = durationText(WithAmountOf(duration, amount));
        pairs.Add(FID_ACTUAL_START, FormatIsoDate(start));
        pairs.Add(FID_DURATION, newDuration);
        pairs.Add(FID_ACTUAL_DURATION, newDuration);
        pairs.Add(FID_REMAINING_DURATION, durationText(WithAmountOf(duration, 0)));
        return;
    }
    default:
        return;
    }
}

// Does for work what the duration handler does for durations, with the default work unit for typed
// amounts and without touching dates. Work stays the sum of actual and remaining work.
void CProjectEditPropagation::PropagateWorkEdit(const CTaskData* task, int field, const std::string& text,
                                        std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const PackedDuration work = m_fields.GetWorkField(task, FID_WORK);
    const PackedDuration actualWork = m_fields.GetWorkField(task, FID_ACTUAL_WORK);
    const int percent = GetPercentField(task, FID_PERCENT_WORK_COMPLETE);
    const auto workText = [this](PackedDuration value) { return m_settings.DisplayNumbers().FormatDuration(value, 0); };

    switch (field) {
    case FID_PERCENT_WORK_COMPLETE: {
        const int typed = LeadingInteger(text);
        const std::int32_t total = DurationAmount(work);
        const std::int32_t actual = ActualOfPercent(total, typed);
        pairs.Add(FID_PERCENT_WORK_COMPLETE, text);
        pairs.Add(FID_ACTUAL_WORK, workText(WithAmountOf(work, actual)));
        pairs.Add(FID_REMAINING_WORK, workText(WithAmountOf(work, total - actual)));
        return;
    }
    case FID_ACTUAL_WORK: {
        const PackedDuration typed =
            m_settings.DisplayNumbers().ParseDurationUnits(text, m_settings.GetDefaultWorkUnit());
        const std::int32_t actual = DurationAmount(typed);
        PackedDuration total = work;
        pairs.Add(FID_ACTUAL_WORK, text);
        // Typed actual work replaces the total when it is larger or the work was complete, so
        // finished work stays at 100 %.
        if (actual > DurationAmount(work) || percent == 100) {
            total = typed;
            pairs.Add(FID_WORK, text);
        }
        const std::int32_t totalAmount = DurationAmount(total);
        pairs.Add(FID_PERCENT_WORK_COMPLETE,
                  FormatPercentInt(actual >= totalAmount ? 100 : PercentOf(actual, totalAmount)));
        pairs.Add(FID_REMAINING_WORK, workText(WithAmountOf(total, totalAmount - actual)));
        return;
    }
    case FID_REMAINING_WORK: {
        const PackedDuration typed =
            m_settings.DisplayNumbers().ParseDurationUnits(text, m_settings.GetDefaultWorkUnit());
        // Total work is rebuilt from the typed remainder and the actual work. A sum that cannot be
        // formed leaves both lists unchanged.
        const std::optional<PackedDuration> total = AddPackedDurations(typed, actualWork);
        if (!total)
            return;
        const std::int32_t actual = DurationAmount(actualWork);
        pairs.Add(FID_REMAINING_WORK, text);
        pairs.Add(FID_WORK, workText(*total));
        pairs.Add(FID_PERCENT_WORK_COMPLETE, FormatPercentInt(actual >= DurationAmount(*total)
                                                                  ? 100
                                                                  : PercentOf(actual, DurationAmount(*total))));
        return;
    }
    case FID_WORK: {
        const PackedDuration typed =
            m_settings.DisplayNumbers().ParseDurationUnits(text, m_settings.GetDefaultWorkUnit());
        const std::int32_t total = DurationAmount(typed);
        std::int32_t actual = DurationAmount(actualWork);
        pairs.Add(FID_WORK, text);
        // Actual work is cut to a smaller total, and follows the total in either direction when
        // the work was complete.
        if (actual > total || percent == 100) {
            pairs.Add(FID_ACTUAL_WORK, text);
            actual = total;
        }
        // Zero work counts as 0 % here, whereas an Actual Work edit of 0 against a total of 0
        // gives 100 %.
        pairs.Add(FID_PERCENT_WORK_COMPLETE,
                  FormatPercentInt(actual >= total && total > 0 ? 100 : PercentOf(actual, total)));
        pairs.Add(FID_REMAINING_WORK, workText(WithAmountOf(typed, total - actual)));
        return;
    }
    default:
        return;
    }
}

// Works out all four hyperlink parts in full and then adds only those that differ from the current
// ones. So, unlike in the other handlers, the edited field itself is left out when its value does
// not change.
void CProjectEditPropagation::PropagateHyperlinkEdit(const CTaskData* task, int field, const std::string& text,
                                             std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    std::string current[4];
    const int parts[4] = {FID_HYPERLINK, FID_HYPERLINK_HREF, FID_HYPERLINK_ADDRESS, FID_HYPERLINK_SUBADDRESS};
    for (int i = 0; i < 4; ++i)
        m_fieldTexts.TaskFieldText(current[i], task, parts[i], FIELD_FORMAT_PLAIN, -1);
    std::string hyperlink = current[0], href = current[1], address = current[2], subAddress = current[3];

    // Tells whether the typed text is a target to be taken apart. It is not when the link is being
    // removed or only its displayed text changes.
    bool split = true;
    int edited = field;
    if (field == FID_HYPERLINK) {
        hyperlink = text;
        if (text.empty()) {
            address.clear();
            subAddress.clear();
            href.clear();
            split = false;
        } else if (!href.empty()) {
            // The task already has a target, so the typed text is just the new display text.
            split = false;
        } else {
            // A typed link on a task without one is read as its target.
            hyperlink.clear();
            edited = FID_HYPERLINK_HREF;
        }
    }
    if (split) {
        // The first '#' divides address and sub-address whichever target field was edited.
        // "guide.htm#intro" gives the address "guide.htm" and the sub-address "intro", even when
        // typed as the address alone.
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos) {
            href = text;
            address = text.substr(0, hash);
            subAddress = text.substr(hash + 1);
        } else if (edited == FID_HYPERLINK_HREF) {
            // A full target without '#' has no sub-address, so an old one is dropped.
            href = address = text;
            subAddress.clear();
        } else if (edited == FID_HYPERLINK_ADDRESS) {
            // A new address alone keeps the existing sub-address, which is joined on again to form
            // the full target.
            address = href = text;
            if (!subAddress.empty())
                href += "#" + subAddress;
        } else {
            subAddress = text;
            href = address + "#" + subAddress;
        }
        // A link without display text shows its target. This also fills in the text cleared above
        // for a link typed on a task that had none.
        if (hyperlink.empty())
            hyperlink = href;
    }
    // Must stay in the same order as parts and current, since one index is used for all three.
    const std::string* values[4] = {&hyperlink, &href, &address, &subAddress};
    for (int i = 0; i < 4; ++i) {
        if (*values[i] != current[i])
            pairs.Add(parts[i], *values[i]);
    }
}

void CProjectEditPropagation::PropagateRowFieldEdit(int row, int field, const std::string& text,
                                                    std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    // A row without a task record is caught by the null check in PropagateFieldEdit.
    PropagateFieldEdit(m_rows.GetRowTaskRecord(row), field, text, fields, texts);
}

void CProjectEditPropagation::PropagateTaskFieldEdit(int index, int field, const std::string& text,
                                                     std::vector<std::uint16_t>& fields,
                                                     std::vector<std::string>& texts)
{
    PropagateFieldEdit(m_taskList.GetTaskDataAt(index), field, text, fields, texts);
}
