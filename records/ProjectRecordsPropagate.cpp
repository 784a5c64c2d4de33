/*
 * Works out which other fields of a task change when one field is typed over, and keeps the number
 * formats in step with the project calendar. An edit enters through one dispatcher, which hands it
 * to a routine for constraints, costs, durations, work or hyperlinks. Those routines leave the
 * task itself untouched: they read its stored values, combine them with the typed text and append
 * field and text pairs to two lists of the caller. For costs, durations and work, the total is
 * held at actual plus remaining, so an edit of one moves another.
 */
#include "records/ProjectRecords.h"
#include "records/FieldRules.h"

#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"
#include "schedule/calendars/Calendar.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

// What else changes when one field of a task is edited: progress, costs, constraints and the
// parts of a hyperlink. The answer is a list of (field, text) pairs for the text setters.

namespace {

// These numbers share one numbering with the FID_ constants: both meet in the same switch and are
// handed on in the same list, so two cases with one value would not compile there.
constexpr int kActualWork = 2;
constexpr int kRemainingWork = 4;
constexpr int kCost = 5;
constexpr int kActualCost = 7;
constexpr int kFixedCost = 8;
constexpr int kRemainingCost = 10;
constexpr int kActualDuration = 28;
constexpr int kRemainingDuration = 31;
constexpr int kStart = 35;
constexpr int kFinish = 36;
constexpr int kActualStart = 41;
constexpr int kActualFinish = 42;
constexpr int kPredecessors = 47;
constexpr int kUniqueIdPredecessors = 95;
constexpr int kHyperlink = 127;
constexpr int kHyperlinkAddress = 128;
constexpr int kHyperlinkSubAddress = 129;
constexpr int kHyperlinkHref = 130;
// Date format of the texts handed on: "%Y-%m-%dT%H:%M".
constexpr int kIsoDateFormat = 37;

// Stored constraint fields are cast to these numbers, and the numbers are used to look up the
// localized texts, so renumbering would change what existing tasks mean.
enum ConstraintType : int {
    CT_AS_SOON_AS_POSSIBLE = 0, CT_AS_LATE_AS_POSSIBLE = 1, CT_MUST_START_ON = 2, CT_MUST_FINISH_ON = 3,
    CT_START_NO_EARLIER = 4, CT_START_NO_LATER = 5, CT_FINISH_NO_EARLIER = 6, CT_FINISH_NO_LATER = 7,
};

bool IsStartConstraint(int type)
{
    return type == CT_MUST_START_ON || type == CT_START_NO_EARLIER || type == CT_START_NO_LATER;
}
bool IsFinishConstraint(int type)
{
    return type == CT_MUST_FINISH_ON || type == CT_FINISH_NO_EARLIER || type == CT_FINISH_NO_LATER;
}

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero; c > 0.
std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    // Division truncates toward zero and the remainder takes the sign of the product. For 5 * 50 /
    // 100 the product is 250, the quotient 2 and the remainder 50; twice 50 reaches 100, so the
    // result is 3, and -5 gives -3.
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
    std::int64_t value = 0;
    // The value stops growing at INT_MAX + 1, so a long run of digits cannot overflow it, while
    // the smallest int stays reachable with a minus sign. Text behind the digits is ignored.
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos)
        value = std::min<std::int64_t>(value * 10 + (text[pos] - '0'), static_cast<std::int64_t>(INT_MAX) + 1);
    value = negative ? -value : std::min<std::int64_t>(value, INT_MAX);
    return static_cast<int>(value);
}

// An amount with the unit and estimated flag of another duration.
PackedDuration WithAmountOf(PackedDuration like, std::int32_t amount)
{
    // A packed duration keeps its amount above five low bits. An amount of 480 becomes 15360,
    // joined with the low bits of like; the unsigned cast keeps the shift defined for negative
    // amounts.
    return static_cast<PackedDuration>(static_cast<std::uint32_t>(amount) << 5) | (like & 0x1F);
}

// The actual part of a total amount at a typed percentage.
std::int32_t ActualOfPercent(std::int32_t total, int percent)
{
    // Rounds to a whole amount: 33 % of 480 is 158.4 and gives 158. Percentages outside 0 to 100
    // are cut to nothing or the whole, so typing 150 cannot push actual past the total.
    return percent <= 0 ? 0 : percent >= 100 ? total : MulDiv(total, percent, 100);
}

// Percent complete from an actual and a total amount.
int PercentOf(std::int32_t actual, std::int32_t total)
{
    // The test for a positive total guards the division; 160 of 480 gives 33. Callers that want 0
    // of 0 to count as finished decide that before calling.
    return actual > 0 && total > 0 ? MulDiv(actual, 100, total) : 0;
}

// Appends to the caller's two lists so that entries at one index belong together; nothing already
// in them is removed. It holds references, so both lists must outlive it.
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

std::string CProjectRecords::FormatIsoDate(const DateValue& value) const
{
    // An invalid date becomes empty text, which is also how the routines below hand on a cleared
    // date.
    return value.IsValid() ? m_displayDates.FormatDateValue(kIsoDateFormat, value) : std::string();
}

std::string CProjectRecords::TaskIsoDateText(const CTaskData* task, int field) const
{
    DateValue value;
    GetDateField(field, task, value);
    return FormatIsoDate(value);
}

void CProjectRecords::PropagateFieldEdit(const CTaskData* task, int field, const std::string& text,
                                         std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    // A linked project adds no pairs, and the null check runs only for the others. A field without
    // a case below likewise leaves the lists as they came.
    if (IsLinkedToMsProject() || !TV_CHECK(task != nullptr))
        return;
    switch (field) {
    case FID_CONSTRAINT_TYPE:
    case FID_CONSTRAINT_DATE:
    case kStart:
    case kFinish:
    case kPredecessors:
    case kUniqueIdPredecessors:
        PropagateConstraintEdit(task, field, text, fields, texts);
        return;
    case kCost:
    case kFixedCost:
    case kActualCost:
    case kRemainingCost:
        PropagateCostEdit(task, field, text, fields, texts);
        return;
    case FID_PERCENT_COMPLETE:
    case kActualDuration:
    case FID_DURATION:
    case kRemainingDuration:
    case kActualStart:
    case kActualFinish:
        PropagateDurationEdit(task, field, text, fields, texts);
        return;
    case FID_PERCENT_WORK_COMPLETE:
    case kActualWork:
    case kRemainingWork:
    case FID_WORK:
        PropagateWorkEdit(task, field, text, fields, texts);
        return;
    case kHyperlink:
    case kHyperlinkAddress:
    case kHyperlinkSubAddress:
    case kHyperlinkHref:
        PropagateHyperlinkEdit(task, field, text, fields, texts);
        return;
    default:
        return;
    }
}

void CProjectRecords::PropagateConstraintEdit(const CTaskData* task, int field, const std::string& text,
                                              std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const int language = m_displayNumbers.language;
    const auto typeText = [language](int type) { return LocalizedEnumText(ETF_FULL, 0, type, language); };
    // The constraint without a date that fits the scheduling direction; a task falls back to it
    // when its dated constraint is dropped.
    const int looseType = m_scheduleFromStart ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
    const int currentType = static_cast<int>(GetEnumField(FID_CONSTRAINT_TYPE, task));

    if (field == FID_CONSTRAINT_TYPE) {
        int type = CT_AS_SOON_AS_POSSIBLE;
        if (!ParseLocalizedEnum(0, language, text, type))
            type = CT_AS_SOON_AS_POSSIBLE;
        std::string dateText;
        // A dated type keeps the task's constraint date if there is one. Otherwise Must Finish On
        // takes the task's finish and Must Start On its start. The two undated types clear the
        // date.
        if (type != CT_AS_SOON_AS_POSSIBLE && type != CT_AS_LATE_AS_POSSIBLE) {
            dateText = TaskIsoDateText(task, FID_CONSTRAINT_DATE);
            if (dateText.empty())
                dateText = TaskIsoDateText(task, IsStartConstraint(type) ? kStart : kFinish);
        }
        pairs.Add(FID_CONSTRAINT_DATE, dateText);
        pairs.Add(FID_CONSTRAINT_TYPE, text);
        return;
    }

    if (field == FID_CONSTRAINT_DATE) {
        DateValue date;
        // The first reading shows whether the field was emptied, in which case the constraint is
        // dropped. The default time of day depends on the constraint type, so the text is read
        // again once the type is known.
        const bool read = m_displayDates.ParseDateValue(text, date, m_defaultStartTime);
        int type = looseType;
        std::string dateText;
        if (!read || !date.IsEmpty()) {
            type = currentType;
            // A typed date needs a type that can hold it: an undated type becomes start no earlier
            // than, or finish no later than when scheduling runs from the finish.
            if (type == CT_AS_SOON_AS_POSSIBLE || type == CT_AS_LATE_AS_POSSIBLE)
                type = m_scheduleFromStart ? CT_START_NO_EARLIER : CT_FINISH_NO_LATER;
            m_displayDates.ParseDateValue(text, date, GetDefaultTimeFor(type));
            dateText = FormatIsoDate(date);
        }
        pairs.Add(FID_CONSTRAINT_DATE, dateText);
        pairs.Add(FID_CONSTRAINT_TYPE, typeText(type));
        return;
    }

    if (field == kStart || field == kFinish) {
        const bool start = field == kStart;
        // Typing a start or finish sets a constraint on that end: no earlier when scheduling runs
        // from the start, no later when it runs from the finish.
        const int type = start ? (m_scheduleFromStart ? CT_START_NO_EARLIER : CT_START_NO_LATER)
                               : (m_scheduleFromStart ? CT_FINISH_NO_EARLIER : CT_FINISH_NO_LATER);
        DateValue date;
        m_displayDates.ParseDateValue(text, date, start ? m_defaultStartTime : m_defaultEndTime);
        // The constraint held so far pins the other end. The new one replaces it, so the duration
        // is reworked to keep the other date: a task that must finish on Friday and gets a start
        // of Wednesday lasts the working time between them.
        if (date.IsValid() && (start ? IsFinishConstraint(currentType) : IsStartConstraint(currentType))) {
            DateValue from, to;
            GetDateField(kStart, task, from);
            GetDateField(kFinish, task, to);
            (start ? from : to) = date;
            const PackedDuration duration = GetDurationField(FID_DURATION, task);
            std::int32_t amount = 0;
            // m_dt counts days, so elapsed units take plain clock time: a gap of 1.5 days is 2160
            // minutes. Other units count working time on the project calendar, and the amount
            // stays 0 without one.
            if (DurationUnitOf(duration) >= DU_ELAPSED_MINUTES) {
                amount = static_cast<std::int32_t>(std::trunc((to.m_dt - from.m_dt) * 1440.0));
            } else if (const CCalendar* calendar = GetProjectCalendar()) {
                amount = DurationAmount(calendar->WorkingMinutesBetween(from, to, DurationUnitOf(duration)));
            }
            pairs.Add(FID_DURATION, m_displayNumbers.FormatDuration(WithAmountOf(duration, amount), 0));
        }
        pairs.Add(FID_CONSTRAINT_DATE, FormatIsoDate(date));
        pairs.Add(FID_CONSTRAINT_TYPE, typeText(type));
        return;
    }

    // A first predecessor takes over from a date constraint.
    if (TaskHasPredecessor(task->m_uniqueId) || currentType == CT_AS_SOON_AS_POSSIBLE ||
        currentType == CT_AS_LATE_AS_POSSIBLE)
        return;
    // Reached only for a predecessor edit on a task with no predecessor and a dated constraint. In
    // a project scheduled from the start, Must Start On then becomes as soon as possible with an
    // empty date.
    pairs.Add(field, text);
    pairs.Add(FID_CONSTRAINT_DATE, std::string());
    pairs.Add(FID_CONSTRAINT_TYPE, typeText(looseType));
}

void CProjectRecords::PropagateCostEdit(const CTaskData* task, int field, const std::string& text,
                                        std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const bool fixedCostEdit = field == kCost || field == kFixedCost;
    // With this setting on, a typed Cost or Fixed Cost goes on as the fixed cost, and edits of
    // actual or remaining cost add nothing.
    if (m_calculateCostProgress) {
        if (fixedCostEdit)
            pairs.Add(kFixedCost, text);
        return;
    }
    CostValue typed;
    if (!m_displayCurrency.ParseCurrency(text, typed))
        typed = CostValue{};
    CostValue actual, fixed, remaining;
    GetCostField(kActualCost, task, actual);
    GetCostField(kFixedCost, task, fixed);
    GetCostField(kRemainingCost, task, remaining);
    // A field whose stored state is not valid gets its pair even when the amounts match, so that
    // it ends up with a valid value.
    const auto addWhenChanged = [&](int target, const CostValue& current, std::int64_t amount) {
        if (current.m_amount != amount || current.m_state != COST_VALID)
            pairs.Add(target, m_displayCurrency.FormatCurrency(CostValue{amount, COST_VALID}));
    };
    // With 300 actual, typing a fixed cost of 1200 leaves 900 remaining.
    if (fixedCostEdit) {
        pairs.Add(kFixedCost, text);
        addWhenChanged(kRemainingCost, remaining, typed.m_amount - actual.m_amount);
    } else if (field == kActualCost) {
        pairs.Add(kActualCost, text);
        // An actual of 1300 against 1000 fixed would leave -300, so fixed rises to 1300 and
        // remaining becomes 0.
        std::int64_t newRemaining = fixed.m_amount - typed.m_amount;
        if (typed.m_amount > fixed.m_amount) {
            pairs.Add(kFixedCost, text);
            newRemaining = 0;
        }
        addWhenChanged(kRemainingCost, remaining, newRemaining);
    } else {
        pairs.Add(kRemainingCost, text);
        addWhenChanged(kFixedCost, fixed, actual.m_amount + typed.m_amount);
    }
}

void CProjectRecords::PropagateDurationEdit(const CTaskData* task, int field, const std::string& text,
                                            std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const PackedDuration duration = GetDurationField(FID_DURATION, task);
    const PackedDuration actualDuration = GetDurationField(kActualDuration, task);
    const int percent = GetPercentField(FID_PERCENT_COMPLETE, task);
    const auto durationText = [this](PackedDuration value) { return m_displayNumbers.FormatDuration(value, 0); };
    // Actual Start and Actual Finish follow the task's dates by the new percentage.
    const auto addActualDates = [&](int newPercent) {
        // At 0 both dates are cleared, from 1 to 99 just the start is set, and from 100 on both
        // are.
        pairs.Add(kActualStart, newPercent > 0 ? TaskIsoDateText(task, kStart) : std::string());
        pairs.Add(kActualFinish, newPercent >= 100 ? TaskIsoDateText(task, kFinish) : std::string());
    };
    // The date reached from `from` after a duration of working time on the project calendar.
    const auto finishAfter = [this](const DateValue& from, PackedDuration length) {
        const CCalendar* calendar = GetProjectCalendar();
        if (!calendar)
            return DateValue::Invalid();
        DateValue finish = calendar->AddWorkingMinutes(length, from, false);
        calendar->SnapBackToWorkEnd(length, finish);
        return finish;
    };

    switch (field) {
    case FID_PERCENT_COMPLETE: {
        const int typed = LeadingInteger(text);
        // A duration of 480 at 25 % gives 120 actual. Remaining is found by subtraction as 360 and
        // not rounded on its own, so the two still add up to the total.
        const std::int32_t total = DurationAmount(duration);
        const std::int32_t actual = ActualOfPercent(total, typed);
        pairs.Add(FID_PERCENT_COMPLETE, text);
        addActualDates(typed);
        pairs.Add(kActualDuration, durationText(WithAmountOf(duration, actual)));
        pairs.Add(kRemainingDuration, durationText(WithAmountOf(duration, total - actual)));
        return;
    }
    case kActualDuration: {
        const PackedDuration typed = m_displayNumbers.ParseDurationUnits(text, m_defaultDurationUnit);
        const std::int32_t actual = DurationAmount(typed);
        PackedDuration total = duration;
        pairs.Add(kActualDuration, text);
        // Typing 600 over a duration of 480 stretches the duration to 600 and finishes the task. A
        // task already at 100 % stays finished, so typing 240 there shortens the duration to 240
        // instead of reopening it.
        const bool replaced = actual > DurationAmount(duration) || percent == 100;
        if (replaced) {
            total = typed;
            pairs.Add(FID_DURATION, text);
        }
        const std::int32_t totalAmount = DurationAmount(total);
        // The first test makes 0 of 0 count as 100 %. Below the total, 240 of 480 gives 50.
        const int newPercent = actual >= totalAmount ? 100 : PercentOf(actual, totalAmount);
        pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(newPercent));
        pairs.Add(kActualStart, newPercent > 0 ? TaskIsoDateText(task, kStart) : std::string());
        std::string finishText;
        if (newPercent >= 100) {
            // The stored finish belongs to the old duration, so after a replacement the finish is
            // counted from the start over the new length.
            if (replaced) {
                DateValue start;
                GetDateField(kStart, task, start);
                finishText = FormatIsoDate(finishAfter(start, total));
            } else {
                finishText = TaskIsoDateText(task, kFinish);
            }
        }
        pairs.Add(kActualFinish, finishText);
        pairs.Add(kRemainingDuration, durationText(WithAmountOf(total, totalAmount - actual)));
        return;
    }
    case FID_DURATION: {
        const PackedDuration typed = m_displayNumbers.ParseDurationUnits(text, m_defaultDurationUnit);
        const std::int32_t total = DurationAmount(typed);
        std::int32_t actual = DurationAmount(actualDuration);
        pairs.Add(FID_DURATION, text);
        // Typing 240 over an actual of 360 cuts the actual to 240 and finishes the task; typing
        // 960 with 240 done gives 25 % and 720 remaining. At 100 % the actual follows the new
        // duration up as well as down.
        if (actual > total || percent == 100) {
            actual = total;
            pairs.Add(kActualDuration, text);
        }
        // Unlike an Actual Duration edit, nothing done of nothing is 0 %.
        const int newPercent = actual >= total && total > 0 ? 100 : PercentOf(actual, total);
        pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(newPercent));
        addActualDates(newPercent);
        pairs.Add(kRemainingDuration, durationText(WithAmountOf(typed, total - actual)));
        return;
    }
    case kRemainingDuration: {
        const PackedDuration typed = m_displayNumbers.ParseDurationUnits(text, m_defaultDurationUnit);
        // Here the actual stays and the duration gives way: 120 done and 360 typed make 480 at 25
        // %. When the sum cannot be formed, no pairs are added.
        const std::optional<PackedDuration> total = AddPackedDurations(typed, actualDuration);
        if (!total)
            return;
        const std::int32_t actual = DurationAmount(actualDuration);
        const int newPercent = actual >= DurationAmount(*total) ? 100 : PercentOf(actual, DurationAmount(*total));
        pairs.Add(kRemainingDuration, text);
        pairs.Add(FID_DURATION, durationText(*total));
        pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(newPercent));
        addActualDates(newPercent);
        return;
    }
    case kActualStart: {
        DateValue start;
        const bool read = m_displayDates.ParseDateValue(text, start, m_defaultStartTime);
        // Emptying the actual start means that nothing has begun, so progress and actual duration
        // go to 0 and the whole duration remains.
        if (read && start.IsEmpty()) {
            pairs.Add(kActualStart, text);
            pairs.Add(kActualFinish, std::string());
            if (percent != 0)
                pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(0));
            pairs.Add(kActualDuration, durationText(WithAmountOf(duration, 0)));
            pairs.Add(kRemainingDuration, durationText(duration));
            return;
        }
        DateValue actualFinish;
        GetDateField(kActualFinish, task, actualFinish);
        // From here on only a task with an actual finish gets pairs: its finish moves with the new
        // start so that the actual duration holds.
        if (!start.IsValid() || !actualFinish.IsValid())
            return;
        pairs.Add(kActualStart, text);
        pairs.Add(kActualFinish, FormatIsoDate(finishAfter(start, actualDuration)));
        return;
    }
    case kActualFinish: {
        DateValue finish;
        const bool read = m_displayDates.ParseDateValue(text, finish, m_defaultEndTime);
        if (read && finish.IsEmpty()) {
            pairs.Add(kActualFinish, text);
            if (percent == 99)
                return;
            const std::int32_t total = DurationAmount(duration);
            // A task without an actual finish does not count as complete, so it is put at 99 %: of
            // 480, 475 is actual and 5 remains.
            const std::int32_t actual = MulDiv(total, 99, 100);
            pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(99));
            pairs.Add(kActualDuration, durationText(WithAmountOf(duration, actual)));
            pairs.Add(kRemainingDuration, durationText(WithAmountOf(duration, total - actual)));
            return;
        }
        if (!finish.IsValid())
            return;
        pairs.Add(kActualFinish, text);
        if (percent != 100)
            pairs.Add(FID_PERCENT_COMPLETE, FormatPercentInt(100));
        DateValue start;
        GetDateField(kActualStart, task, start);
        if (!start.IsValid())
            GetDateField(kStart, task, start);
        TV_CHECK(start.IsValid());
        std::int32_t amount = 0;
        // A start at or after the finish, or less than half a second before it, moves to the
        // finish and gives a duration of 0. The margin absorbs rounding in the fractional days of
        // m_dt.
        if (!start.IsValid() || start.m_dt > finish.m_dt - kHalfSecondInDays) {
            start = finish;
        } else if (const CCalendar* calendar = GetProjectCalendar()) {
            amount = DurationAmount(calendar->WorkingMinutesBetween(start, finish, DurationUnitOf(duration)));
        }
        const std::string newDuration = durationText(WithAmountOf(duration, amount));
        pairs.Add(kActualStart, FormatIsoDate(start));
        pairs.Add(FID_DURATION, newDuration);
        pairs.Add(kActualDuration, newDuration);
        pairs.Add(kRemainingDuration, durationText(WithAmountOf(duration, 0)));
        return;
    }
    default:
        return;
    }
}

// Follows the same sums as the duration routine but has no dates to carry along, and reads typed
// amounts in the default work unit.
void CProjectRecords::PropagateWorkEdit(const CTaskData* task, int field, const std::string& text,
                                        std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    const PackedDuration work = GetWorkField(FID_WORK, task);
    const PackedDuration actualWork = GetWorkField(kActualWork, task);
    const int percent = GetPercentField(FID_PERCENT_WORK_COMPLETE, task);
    const auto workText = [this](PackedDuration value) { return m_displayNumbers.FormatDuration(value, 0); };

    switch (field) {
    case FID_PERCENT_WORK_COMPLETE: {
        const int typed = LeadingInteger(text);
        const std::int32_t total = DurationAmount(work);
        const std::int32_t actual = ActualOfPercent(total, typed);
        pairs.Add(FID_PERCENT_WORK_COMPLETE, text);
        pairs.Add(kActualWork, workText(WithAmountOf(work, actual)));
        pairs.Add(kRemainingWork, workText(WithAmountOf(work, total - actual)));
        return;
    }
    case kActualWork: {
        const PackedDuration typed = m_displayNumbers.ParseDurationUnits(text, m_defaultWorkUnit);
        const std::int32_t actual = DurationAmount(typed);
        PackedDuration total = work;
        pairs.Add(kActualWork, text);
        // Typing 600 over 480 of work raises the work to 600. At 100 % the work also follows a
        // smaller actual, so the task stays complete.
        if (actual > DurationAmount(work) || percent == 100) {
            total = typed;
            pairs.Add(FID_WORK, text);
        }
        const std::int32_t totalAmount = DurationAmount(total);
        pairs.Add(FID_PERCENT_WORK_COMPLETE,
                  FormatPercentInt(actual >= totalAmount ? 100 : PercentOf(actual, totalAmount)));
        pairs.Add(kRemainingWork, workText(WithAmountOf(total, totalAmount - actual)));
        return;
    }
    case kRemainingWork: {
        const PackedDuration typed = m_displayNumbers.ParseDurationUnits(text, m_defaultWorkUnit);
        // The work gives way to the typed remaining: 120 done and 120 typed make 240 at 50 %.
        const std::optional<PackedDuration> total = AddPackedDurations(typed, actualWork);
        if (!total)
            return;
        const std::int32_t actual = DurationAmount(actualWork);
        pairs.Add(kRemainingWork, text);
        pairs.Add(FID_WORK, workText(*total));
        pairs.Add(FID_PERCENT_WORK_COMPLETE, FormatPercentInt(actual >= DurationAmount(*total)
                                                                  ? 100
                                                                  : PercentOf(actual, DurationAmount(*total))));
        return;
    }
    case FID_WORK: {
        const PackedDuration typed = m_displayNumbers.ParseDurationUnits(text, m_defaultWorkUnit);
        const std::int32_t total = DurationAmount(typed);
        std::int32_t actual = DurationAmount(actualWork);
        pairs.Add(FID_WORK, text);
        // Work cut from 480 to 240 with 360 done lowers the actual to 240 at 100 %. Work of 0
        // gives 0 %, unlike an Actual Work edit, where 0 of 0 is complete.
        if (actual > total || percent == 100) {
            pairs.Add(kActualWork, text);
            actual = total;
        }
        pairs.Add(FID_PERCENT_WORK_COMPLETE,
                  FormatPercentInt(actual >= total && total > 0 ? 100 : PercentOf(actual, total)));
        pairs.Add(kRemainingWork, workText(WithAmountOf(typed, total - actual)));
        return;
    }
    default:
        return;
    }
}

void CProjectRecords::PropagateHyperlinkEdit(const CTaskData* task, int field, const std::string& text,
                                             std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
{
    CPairs pairs(fields, texts);
    std::string current[4];
    // The arrays current, parts and values are matched by index, so this order must be the same in
    // all three.
    const int parts[4] = {kHyperlink, kHyperlinkHref, kHyperlinkAddress, kHyperlinkSubAddress};
    for (int i = 0; i < 4; ++i)
        TaskFieldText(current[i], task, parts[i], FIELD_FORMAT_PLAIN, -1);
    std::string hyperlink = current[0], href = current[1], address = current[2], subAddress = current[3];

    bool split = true;
    int edited = field;
    if (field == kHyperlink) {
        hyperlink = text;
        if (text.empty()) {
            address.clear();
            subAddress.clear();
            href.clear();
            split = false;
        } else if (!href.empty()) {
            // The task already has a target, so the typed text replaces only the link's own text.
            split = false;
        } else {
            // A typed link on a task without one is read as its target.
            hyperlink.clear();
            edited = kHyperlinkHref;
        }
    }
    if (split) {
        // A target part typed with a '#' is taken as a full target: "page.htm#top" gives address
        // "page.htm" and sub-address "top", whichever part was edited.
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos) {
            href = text;
            address = text.substr(0, hash);
            subAddress = text.substr(hash + 1);
        } else if (edited == kHyperlinkHref) {
            href = address = text;
            subAddress.clear();
        } else if (edited == kHyperlinkAddress) {
            // A new address keeps the sub-address: "new.htm" with "top" in place gives
            // "new.htm#top".
            address = href = text;
            if (!subAddress.empty())
                href += "#" + subAddress;
        } else {
            subAddress = text;
            href = address + "#" + subAddress;
        }
        if (hyperlink.empty())
            hyperlink = href;
    }
    const std::string* values[4] = {&hyperlink, &href, &address, &subAddress};
    // Parts that come out unchanged add no pair.
    for (int i = 0; i < 4; ++i) {
        if (*values[i] != current[i])
            pairs.Add(parts[i], *values[i]);
    }
}

void CProjectRecords::UpdateCalendarDefaults()
{
    const CCalendar* calendar = GetProjectCalendar();
    if (!calendar)
        return;
    // The old times must be saved before the members are overwritten; the project date check at
    // the end compares against them.
    const DateValue oldStart = m_defaultStartTime;
    const DateValue oldEnd = m_defaultEndTime;
    m_defaultStartTime = calendar->GetDayStartTime();
    m_defaultEndTime = calendar->GetDayEndTime();

    const float hoursPerDay = static_cast<float>(CCalendar::SumPeriodMinutes(calendar->GetNormalHours())) / 60.0f;
    const float hoursPerWeek = calendar->GetHoursPerWeek();
    const float daysPerMonth = calendar->GetDaysPerMonth();
    // Must come before the loop that follows, which overwrites the old conversion factors this
    // compares with.
    if (IsLinkedToMsProject() &&
        (hoursPerDay != m_displayNumbers.hoursPerDay || hoursPerWeek != m_displayNumbers.hoursPerWeek ||
         daysPerMonth != m_displayNumbers.daysPerMonth))
        m_linkedPlanChanged = 1;
    for (CNumberType* numbers : {&m_transferNumbers, &m_displayNumbers}) {
        numbers->hoursPerDay = hoursPerDay;
        numbers->hoursPerWeek = hoursPerWeek;
        numbers->daysPerMonth = daysPerMonth;
    }

    // A project start (finish) at the old default time of day moves to the new one.
    DateValue& bound = m_scheduleFromStart ? m_projectStart : m_projectFinish;
    const DateValue& oldTime = m_scheduleFromStart ? oldStart : oldEnd;
    const DateValue& newTime = m_scheduleFromStart ? m_defaultStartTime : m_defaultEndTime;
    DateParts boundParts, oldParts, newParts;
    // If one of the three dates cannot be split into parts, the project date is left alone.
    if (!SplitDateValue(bound, boundParts) || !SplitDateValue(oldTime, oldParts) || !SplitDateValue(newTime, newParts))
        return;
    // With the default start moved from 8:00 to 9:00, a project start at 8:00 becomes 9:00 on the
    // same day, while one at 10:30 stays.
    if (boundParts.hour == oldParts.hour && boundParts.minute == oldParts.minute)
        bound = MakeDateValue(boundParts.year, boundParts.month, boundParts.day, newParts.hour, newParts.minute, 0);
}
