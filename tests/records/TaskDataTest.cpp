/*
 * Pins down the task record and the ordering built on it. The first group stores values through
 * the typed setters and reads them back, covering defaults, slot checks, copying, Reset, the
 * schedule saved for summary tasks and the packed style key. The second group compares single
 * fields with CompareTaskField and then checks that SortTaskRecords agrees with it. Misuse is
 * observed through CAssertionCapture, which counts the assertion lines written while it is in
 * scope, so it must be created before the call it watches.
 */
#include "records/TaskData.h"

#include "AssertionCapture.h"
#include "values/ProjectLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>

namespace {

// A value for each stored field that differs from every other field's.
void StoreDistinctValue(CTaskData& task, int id)
{
    // Values are derived from the id, so if two fields of one type shared a slot, the later write
    // would show up under the earlier id. Types without a case are skipped here and in
    // ExpectDistinctValue alike; a type added to one switch must be added to the other.
    switch (FieldValueType(id)) {
    case FT_TEXT: task.SetText(id, "text " + std::to_string(id)); break;
    case FT_FLAG: task.SetFlag(id, 1); break;
    case FT_DATE: task.SetDate(id, DateValue{40000.0 + id, DATE_VALID}); break;
    case FT_DURATION: task.SetDuration(id, MakePackedDuration(id * 60, DU_HOURS)); break;
    case FT_COST: task.SetCost(id, CostValue{id * 10000LL, COST_VALID}); break;
    case FT_INTEGER: task.SetInteger(id, 1000 + id); break;
    case FT_NUMBER: task.SetNumber(id, id + 0.5); break;
    case FT_ENUM: task.SetEnum(id, static_cast<unsigned>(id)); break;
    case FT_PERCENT: task.SetPercent(id, id); break;
    case FT_WORK: task.SetWork(id, MakePackedDuration(id * 60, DU_MINUTES)); break;
    default: break;
    }
}

// Mirrors StoreDistinctValue formula by formula; the two must change together. The trace names the
// field id when a check inside a loop fails.
void ExpectDistinctValue(const CTaskData& task, int id)
{
    SCOPED_TRACE(id);
    switch (FieldValueType(id)) {
    case FT_TEXT: EXPECT_EQ(task.GetText(id), "text " + std::to_string(id)); break;
    case FT_FLAG: EXPECT_EQ(task.GetFlag(id), 1); break;
    case FT_DATE: EXPECT_DOUBLE_EQ(task.GetDatePtr(id)->m_dt, 40000.0 + id); break;
    case FT_DURATION: EXPECT_EQ(task.GetDuration(id), MakePackedDuration(id * 60, DU_HOURS)); break;
    case FT_COST: {
        CostValue cost = task.GetCost(id);
        EXPECT_EQ(cost.m_amount, id * 10000LL);
        break;
    }
    case FT_INTEGER: EXPECT_EQ(task.GetInteger(id), 1000 + id); break;
    case FT_NUMBER: EXPECT_DOUBLE_EQ(task.GetNumber(id), id + 0.5); break;
    case FT_ENUM: EXPECT_EQ(task.GetEnum(id), static_cast<unsigned>(id)); break;
    case FT_PERCENT: EXPECT_EQ(task.GetPercent(id), id); break;
    case FT_WORK: EXPECT_EQ(task.GetWork(id), MakePackedDuration(id * 60, DU_MINUTES)); break;
    default: break;
    }
}

std::unique_ptr<CTaskData> NamedTask(const char* name)
{
    auto task = std::make_unique<CTaskData>(DU_DAYS, DU_HOURS);
    task->SetText(FID_NAME, name);
    return task;
}

} // namespace

// Ids, level, line offset and child count start at -1, meaning not set, because 0 is a usable
// value for some of them. The first constructor unit goes to durations and the second to work,
// which is why the two differ here.
TEST(TaskRecord, NewRecordHoldsEmptyValuesInTheGivenUnits)
{
    const CTaskData task(DU_WEEKS, DU_MINUTES);
    EXPECT_EQ(task.Id(), -1);
    EXPECT_EQ(task.GetInteger(FID_UNIQUE_ID), -1);
    EXPECT_EQ(task.OutlineLevel(), -1);
    EXPECT_EQ(task.LineOffset(), -1);
    EXPECT_EQ(task.LinkedChildCount(), -1);
    EXPECT_EQ(task.PreservedSchedule(), nullptr);
    // Dates start empty but costs start as a valid zero. Integer fields are left to the default
    // branch because they have no common starting value: the unique id starts at -1.
    for (int id = 0; id <= kLastTaskField; ++id) {
        SCOPED_TRACE(id);
        switch (FieldValueType(id)) {
        case FT_TEXT: EXPECT_TRUE(task.GetText(id).empty()); break;
        case FT_DATE: EXPECT_TRUE(task.GetDatePtr(id)->IsEmpty()); break;
        case FT_COST: {
            CostValue cost = task.GetCost(id);
            EXPECT_EQ(cost.m_amount, 0);
            EXPECT_EQ(cost.m_state, COST_VALID);
            break;
        }
        case FT_DURATION: EXPECT_EQ(task.GetDuration(id), MakePackedDuration(0, DU_WEEKS)); break;
        case FT_WORK: EXPECT_EQ(task.GetWork(id), MakePackedDuration(0, DU_MINUTES)); break;
        case FT_FLAG: EXPECT_EQ(task.GetFlag(id), 0); break;
        default: break;
        }
    }

    // The constructor with a key sets key and level only; the ID still has to be assigned
    // afterwards.
    const CTaskData keyed(0x00400007u, 3, DU_DAYS, DU_HOURS);
    EXPECT_EQ(keyed.UniqueId(), 0x00400007u);
    EXPECT_EQ(keyed.OutlineLevel(), 3);
    EXPECT_EQ(keyed.Id(), -1);
}

TEST(TaskRecord, EveryTaskFieldHasItsOwnStorage)
{
    // Storing a distinct value in every task field and reading them all back shows that no two
    // fields share a slot and that every slot lies inside its array.
    CAssertionCapture log;
    CTaskData task(DU_DAYS, DU_HOURS);
    for (int id = 0; id <= kLastTaskField; ++id)
        StoreDistinctValue(task, id);
    // Reading starts only after all writes are done; checking each field right after its own write
    // would miss a later field overwriting it.
    for (int id = 0; id <= kLastTaskField; ++id)
        ExpectDistinctValue(task, id);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(task.GetFlag(FID_SUMMARY), 1);
    // The unique id is an ordinary integer field to StoreDistinctValue, so it holds 1000 plus its
    // field id: 1000 + 86.
    EXPECT_EQ(task.UniqueId(), 1086u);
}

// A getter or setter used on a field of another type reports the mismatch but still goes by the
// field's slot number. If that slot lies inside the array the value there is used; if not, a
// second assertion follows and a neutral value comes back or nothing is stored.
TEST(TaskRecord, WrongTypeOrSlotWritesTheAssertionLine)
{
    CTaskData task(DU_DAYS, DU_HOURS);
    task.SetText(FID_NAME, "Design");
    task.SetDuration(FID_DURATION, MakePackedDuration(480, DU_DAYS));

    struct Case { const char* name; std::function<void()> call; int assertions; };
    // The last number is the count of assertion lines: 1 for a wrong type whose slot still fits, 2
    // when the slot is out of range as well. The page connector gives 1 although it is read as an
    // integer. The Name text "Design" is what the work field's slot number reaches among the
    // texts.
    const Case kCases[] = {
        {"text read of a work field uses its slot", [&] { EXPECT_EQ(task.GetText(FID_WORK), "Design"); }, 1},
        {"text read of the Notes through a duration getter is outside the array",
         [&] { EXPECT_EQ(DurationUnitOf(task.GetDuration(FID_NOTES)), DU_NO_VALUE); }, 2},
        {"date address of a text slot past the dates", [&] { EXPECT_EQ(task.GetDatePtr(FID_NOTES), nullptr); }, 2},
        {"integer of a text field", [&] { EXPECT_EQ(task.GetInteger(FID_NAME), 0); }, 2},
        {"integer of the page connector", [&] { EXPECT_EQ(task.GetInteger(FID_PAGE_CONNECTOR), 0); }, 1},
        {"integer set of a text field stores nothing", [&] { task.SetInteger(FID_NAME, 5); }, 2},
        {"percent write to the computed Fixed field", [&] { task.SetPercent(FID_FIXED_DURATION, 40); }, 1},
        {"enumeration read of a date field", [&] { task.GetEnum(FID_CONSTRAINT_DATE); }, 1},
        {"text slot of a duration field", [&] { EXPECT_NE(TextFieldSlot(FID_DURATION, task), nullptr); }, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the count at zero.
        CAssertionCapture log;
        c.call();
        EXPECT_EQ(log.Count(), c.assertions);
        EXPECT_NE(log.Text().find("FATAL: Assertion failure in TaskData.cpp ("), std::string::npos);
    }
    // The refused integer write to the Name field must not have spilled into the ID.
    EXPECT_EQ(task.Id(), -1);
    EXPECT_EQ(task.GetPercent(FID_PERCENT_COMPLETE), 40); // Fixed shares percent slot 0
}

// Notes keep line breaks and store each as CR LF; other text fields are single-line, so a break is
// dropped and a vertical tab becomes a blank. A carriage return is treated as part of a break only
// when a line feed follows directly: "a\r\r\nb" loses the second CR with its LF and keeps the
// first.
TEST(TaskRecord, SetTextNormalisesLineBreaks)
{
    struct Case { const char* name; int field; const char* text; const char* stored; };
    const Case kCases[] = {
        {"line feed dropped in a text field", FID_NAME, "a\nb", "ab"},
        {"line feed becomes CR LF in Notes", FID_NOTES, "a\nb", "a\r\nb"},
        {"vertical tab becomes a blank in a text field", FID_TEXT1, "a\vb", "a b"},
        {"vertical tab becomes CR LF in Notes", FID_NOTES, "a\vb", "a\r\nb"},
        {"CR LF kept in Notes", FID_NOTES, "a\r\nb", "a\r\nb"},
        {"CR LF dropped in a text field", FID_CALENDAR, "a\r\nb", "ab"},
        {"lone carriage return kept", FID_NAME, "a\rb", "a\rb"},
        {"line feed at the very start", FID_NOTES, "\nab", "\r\nab"},
        {"CR before CR LF", FID_NAME, "a\r\r\nb", "a\rb"},
        {"empty text", FID_NAME, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTaskData task(DU_DAYS, DU_HOURS);
        task.SetText(c.field, c.text);
        EXPECT_EQ(task.GetText(c.field), c.stored);
    }

    // TextFieldSlot gives the address of the stored string, so a write through it bypasses SetText
    // and the line feed stays. Callers that write this way must normalise the text themselves.
    CTaskData task(DU_DAYS, DU_HOURS);
    *TextFieldSlot(FID_NAME, task) = "a\nb";
    EXPECT_EQ(task.GetText(FID_NAME), "a\nb");
}

TEST(TaskRecord, CopyTakesValuesButNotScheduleFilterHitsOrLinkTexts)
{
    CTaskData source(DU_DAYS, DU_HOURS);
    for (int id = 0; id <= kLastTaskField; ++id)
        StoreDistinctValue(source, id);
    // The escape \a is one bell character, followed by the digit 2.
    source.SetAssignments("1\a2[50%]");
    source.SetLineOffset(77);
    source.UpdateNotesIndicator();
    source.SetFilterHits(5);
    source.SetUidPredecessorsText("3FS");
    source.SetUidSuccessorsText("4");
    // StoreDistinctValue has already set the Summary flag. Clearing it makes the next call a real
    // change to summary, which is what saves the schedule, and leaves the flag at 1 again for the
    // comparison below.
    source.SetFlag(FID_SUMMARY, 0);
    source.SetSummary(true, 0);
    ASSERT_NE(source.PreservedSchedule(), nullptr);

    const CTaskData copy(source);
    // Starts with other units and its own filter hits, so the assignment has to replace the former
    // and leave the latter alone.
    CTaskData assigned(DU_WEEKS, DU_WEEKS);
    assigned.SetFilterHits(9);
    assigned = source;
    // The cast gives both list elements the same pointer type; without it the type of the braced
    // list cannot be deduced.
    for (const CTaskData* task : {&copy, static_cast<const CTaskData*>(&assigned)}) {
        // SetSummary(true) emptied the constraint type and date in the source, so these two no
        // longer hold their distinct values.
        for (int id = 0; id <= kLastTaskField; ++id)
            if (id != FID_CONSTRAINT_TYPE && id != FID_CONSTRAINT_DATE)
                ExpectDistinctValue(*task, id);
        EXPECT_EQ(task->Assignments(), "1\a2[50%]");
        EXPECT_EQ(task->LineOffset(), 77);
        EXPECT_EQ(task->NotesState(), 1u);
        EXPECT_EQ(task->PreservedSchedule(), nullptr);
        EXPECT_TRUE(task->UidPredecessorsText().empty());
        EXPECT_TRUE(task->UidSuccessorsText().empty());
    }
    // Neither target receives the source's 5: a new copy starts at 0 and an assigned record keeps
    // the 9 it had.
    EXPECT_EQ(copy.FilterHits(), 0u);
    EXPECT_EQ(assigned.FilterHits(), 9u);

    CAssertionCapture log;
    // Copying a record onto itself or from null writes one assertion line each and leaves the
    // record as it was.
    assigned.CopyFrom(&assigned);
    assigned.CopyFrom(nullptr);
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(assigned.LineOffset(), 77);
}

TEST(TaskRecord, ResetClearsEverythingButTheDayValueOfDates)
{
    CTaskData task(DU_DAYS, DU_HOURS);
    for (int id = 0; id <= kLastTaskField; ++id)
        StoreDistinctValue(task, id);
    task.SetAssignments("1");
    task.SetFilterHits(3);
    task.SetStyleKey(0x12345678u);
    // Turning the flag off and on again makes the record save its schedule, so that Reset has one
    // to drop.
    task.SetSummary(false, 0);
    task.SetSummary(true, 0);

    task.Reset(DU_MONTHS, DU_WEEKS);
    EXPECT_EQ(task.PreservedSchedule(), nullptr);
    EXPECT_EQ(task.Id(), -1);
    // The unset unique id is -1 seen as an unsigned 32-bit number.
    EXPECT_EQ(task.UniqueId(), 0xFFFFFFFFu);
    EXPECT_EQ(task.GetInteger(FID_OBJECTS), 0);
    EXPECT_EQ(task.GetStyleKey(), 0u);
    EXPECT_EQ(task.FilterHits(), 0u);
    EXPECT_TRUE(task.Assignments().empty());
    EXPECT_TRUE(task.GetText(FID_NOTES).empty());
    EXPECT_EQ(task.GetFlag(FID_FLAG20), 0);
    EXPECT_EQ(task.GetDuration(FID_DURATION10), MakePackedDuration(0, DU_MONTHS));
    EXPECT_EQ(task.GetWork(FID_REGULAR_WORK), MakePackedDuration(0, DU_WEEKS));
    EXPECT_EQ(task.GetNumber(FID_NUMBER20), 0.0);
    EXPECT_EQ(task.GetEnum(FID_PRIORITY), 0u);
    const DateValue* date = task.GetDatePtr(FID_DATE10);
    // Reset marks the date empty through its state and leaves the old day number in m_dt. Code
    // must therefore ask IsEmpty and not judge a date by its value.
    EXPECT_TRUE(date->IsEmpty());
    EXPECT_DOUBLE_EQ(date->m_dt, 40000.0 + static_cast<int>(FID_DATE10));
}

TEST(TaskRecord, CustomValuesKeepTheirDefaultsUntilWrittenAndCopyWhole)
{
    // The custom dates, costs and numbers live out of line: exactly the slots of those fields,
    // as the catalogue numbers them, must be the ones kept apart.
    std::vector<int> custom;
    // Field ids are not consecutive. Costs 1 to 3 run on from FID_COST1 and the rest from
    // FID_COST4, so n = 3 gives FID_COST4 itself. Start and Finish ids step by three for the first
    // five pairs; from the sixth on they alternate, so n = 5 gives FID_START6 and the id after it.
    for (int n = 0; n < 10; ++n)
        custom.insert(custom.end(), {FID_DATE1 + n, FID_COST1 + (n < 3 ? n : FID_COST4 - FID_COST1 + n - 3),
                                     n < 5 ? FID_START1 + 3 * n : FID_START6 + 2 * (n - 5),
                                     n < 5 ? FID_FINISH1 + 3 * n : FID_START6 + 2 * (n - 5) + 1});
    // Numbers come in two runs, 1 to 5 and 6 to 20; n = 19 gives FID_NUMBER6 + 14, which is
    // Number20.
    for (int n = 0; n < 20; ++n)
        custom.push_back(n < 5 ? FID_NUMBER1 + n : FID_NUMBER6 + n - 5);
    // Row 0 is for date slots and row 1 for cost slots. The second dimension must not be smaller
    // than kDateSlots or kCostSlots, since the loops below index it up to those limits.
    bool outOfLine[2][48] = {};
    for (const int id : custom) {
        SCOPED_TRACE(id);
        const int type = FieldValueType(id);
        // Guards the id arithmetic above: a wrong step would most likely land on a field of
        // another type. Numbers are checked for type alone and take no row in the table.
        ASSERT_TRUE(type == FT_DATE || type == FT_COST || type == FT_NUMBER) << FieldXmlName(id);
        if (type != FT_NUMBER)
            outOfLine[type == FT_COST][GetFieldSlot(id)] = true;
    }
    // A negative home marks a slot kept out of line. Comparing for equality over all slots catches
    // both a custom field stored inline and a built-in field moved out.
    for (int slot = 0; slot < CTaskData::kDateSlots; ++slot)
        EXPECT_EQ(kTaskValueHomes.dates[slot] < 0, outOfLine[0][slot]) << "date slot " << slot;
    for (int slot = 0; slot < CTaskData::kCostSlots; ++slot)
        EXPECT_EQ(kTaskValueHomes.costs[slot] < 0, outOfLine[1][slot]) << "cost slot " << slot;

    // Defaults written to a record without the block, reads of the const address, and copies
    // between records with and without custom values.
    CTaskData plain(DU_DAYS, DU_HOURS);
    plain.SetDate(FID_START7, DateValue::Empty());
    plain.SetCost(FID_COST9, CostValue{0, COST_VALID});
    plain.SetNumber(FID_NUMBER20, 0.0);
    const CTaskData& constPlain = plain;
    EXPECT_TRUE(constPlain.GetDatePtr(FID_FINISH10)->IsEmpty());
    // Negative zero equals 0.0 under ==, so a plain comparison with the default would treat this
    // write as nothing to store and lose the sign. The date below checks the same for its day
    // value.
    plain.SetNumber(FID_NUMBER11, -0.0);
    EXPECT_TRUE(std::signbit(plain.GetNumber(FID_NUMBER11)));
    plain.SetDate(FID_DATE5, DateValue{-0.0, DATE_EMPTY});
    EXPECT_TRUE(std::signbit(plain.GetDate(FID_DATE5).m_dt));

    CTaskData withCustom(DU_DAYS, DU_HOURS);
    withCustom.SetDate(FID_FINISH4, DateValue{45000.5, DATE_VALID});
    withCustom.SetCost(FID_COST2, CostValue{1234, COST_VALID});
    withCustom.SetNumber(FID_NUMBER7, 7.5);
    *withCustom.GetCostPtr(FID_COST10) = CostValue{0, COST_EMPTY};

    // The target holds custom values which the source lacks. Assignment must replace the whole
    // set, so Number1 and Date3 have to fall back to their defaults and not survive as a mixture.
    CTaskData target(DU_DAYS, DU_HOURS);
    target.SetNumber(FID_NUMBER1, 3.0);
    target.SetDate(FID_DATE3, DateValue{44000.0, DATE_VALID});
    target = withCustom;
    EXPECT_DOUBLE_EQ(target.GetDate(FID_FINISH4).m_dt, 45000.5);
    EXPECT_EQ(target.GetCost(FID_COST2).m_amount, 1234);
    EXPECT_EQ(target.GetCost(FID_COST10).m_state, COST_EMPTY);
    EXPECT_EQ(target.GetNumber(FID_NUMBER7), 7.5);
    EXPECT_EQ(target.GetNumber(FID_NUMBER1), 0.0);
    EXPECT_TRUE(target.GetDate(FID_DATE3).IsEmpty());

    // The source now has no custom values at all; the target must lose its own. Cost10 shows it
    // through the state, which returns from empty to the default valid.
    target = CTaskData(DU_DAYS, DU_HOURS);
    EXPECT_TRUE(target.GetDate(FID_FINISH4).IsEmpty());
    EXPECT_EQ(target.GetCost(FID_COST10).m_state, COST_VALID);
    EXPECT_EQ(target.GetNumber(FID_NUMBER7), 0.0);
    withCustom.Reset(DU_DAYS, DU_HOURS);
    EXPECT_TRUE(withCustom.GetDate(FID_FINISH4).IsEmpty());
    EXPECT_EQ(withCustom.GetCost(FID_COST2).m_amount, 0);
}

// Becoming a summary sets the duration and constraint aside and clears the constraint; ceasing to
// be one brings them back. The saving must happen only on the first change, because by the second
// call the fields hold the summary's values.
TEST(TaskRecord, SummaryTwiceSavesOnceAndRestoresExactly)
{
    CTaskData task(DU_DAYS, DU_HOURS);
    const PackedDuration duration = MakePackedDuration(1200, DU_DAYS, true);
    // The fraction is 21/32, exact in binary, so the comparison for identical values after the
    // restore is fair.
    const DateValue constraintDate{41670.65625, DATE_VALID};
    task.SetDuration(FID_DURATION, duration);
    task.SetEnum(FID_CONSTRAINT_TYPE, CT_START_NO_EARLIER_THAN);
    task.SetDate(FID_CONSTRAINT_DATE, constraintDate);

    task.SetSummary(true, 0);
    EXPECT_EQ(task.GetFlag(FID_SUMMARY), 1);
    EXPECT_EQ(task.GetEnum(FID_CONSTRAINT_TYPE), 0u);
    EXPECT_TRUE(task.GetDatePtr(FID_CONSTRAINT_DATE)->IsEmpty());

    // The summary's own rolled-up values must not overwrite what was saved.
    task.SetDuration(FID_DURATION, MakePackedDuration(9600, DU_WEEKS));
    // Saving again here would replace the 1200 with 9600 and the constraint with the cleared one,
    // and the restore below would return those.
    task.SetSummary(true, 1);
    EXPECT_EQ(task.GetEnum(FID_CONSTRAINT_TYPE), 0u);

    task.SetSummary(false, 0);
    EXPECT_EQ(task.GetFlag(FID_SUMMARY), 0);
    // The whole packed value has to match, including its unit and the third argument given to
    // MakePackedDuration.
    EXPECT_EQ(task.GetDuration(FID_DURATION), duration);
    EXPECT_EQ(task.GetEnum(FID_CONSTRAINT_TYPE), 4u);
    EXPECT_TRUE(DateValuesIdentical(*task.GetDatePtr(FID_CONSTRAINT_DATE), constraintDate));
    // The saved schedule stays attached after the restore, so a non-null pointer does not mean
    // that the task is a summary now; ask the Summary flag for that.
    EXPECT_NE(task.PreservedSchedule(), nullptr);

    // Clearing a task that never was a summary changes nothing.
    CTaskData plain(DU_DAYS, DU_HOURS);
    plain.SetEnum(FID_CONSTRAINT_TYPE, CT_MUST_START_ON);
    plain.SetSummary(false, 0);
    EXPECT_EQ(plain.GetEnum(FID_CONSTRAINT_TYPE), 2u);
    EXPECT_EQ(plain.PreservedSchedule(), nullptr);
}

// State 1 means that Notes had text at the first reading, 2 that they were empty. Later calls
// leave the answer alone even when the text has changed; Reset is what allows a new reading.
TEST(TaskRecord, NotesIndicatorCountsOnlyTheFirstReading)
{
    CTaskData task(DU_DAYS, DU_HOURS);
    task.UpdateNotesIndicator();
    EXPECT_EQ(task.NotesState(), 2u);
    task.SetText(FID_NOTES, "later");
    task.UpdateNotesIndicator();
    EXPECT_EQ(task.NotesState(), 2u);
    task.Reset(DU_DAYS, DU_HOURS);
    task.SetText(FID_NOTES, "first");
    task.UpdateNotesIndicator();
    EXPECT_EQ(task.NotesState(), 1u);
}

// The lowest flag number wins, whatever the order of setting: Flag20 set before Flag5 still gives
// 5. With no flag set the answer is 0, which is no flag's number.
TEST(TaskRecord, FirstSetFlagNumber)
{
    struct Case { const char* name; std::vector<int> flags; int number; };
    const Case kCases[] = {
        {"none", {}, 0},
        {"Flag3", {74}, 3},
        {"Flag11 only", {FID_FLAG11}, 11},
        {"Flag20 and Flag5", {FID_FLAG20, 76}, 5},
        {"Flag10 before Flag11", {FID_FLAG11, 81}, 10},
        {"Flag20", {FID_FLAG20}, 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTaskData task(DU_DAYS, DU_HOURS);
        for (int id : c.flags)
            task.SetFlag(id, 1);
        EXPECT_EQ(task.FirstSetFlagNumber(), c.number);
    }
}

// Each style property has its own range of category numbers. External comes before critical, and
// summary before milestone. Flags give 7 or 8 when none is set, for a non-summary or a summary,
// and otherwise 8 plus the flag number, so Flag20 gives 28. Level categories are 36 + 2 * level
// for summaries and 37 + 2 * level for others, with levels above 20 counted as 20: a task at level
// 25 gives 77. The project summary at level 0 is 37.
TEST(TaskRecord, StyleCategoriesFollowFlagsProgressAndLevel)
{
    struct Case {
        const char* name;
        bool summary, milestone, critical, external;
        int flag;          // field id of a set flag, or 0
        int progressField; // percent field read as progress
        int percent;
        int level;
        int criticalCategory, flagCategory, progressCategory, levelCategory;
        bool started, completed;
    };
    // Progress categories come in threes: 29 to 31 not started, then those under way, then 34 to
    // 36 complete, with summaries last in each group. A milestone counts as complete from 1 % on,
    // hence 35 with both started and completed true.
    const Case kCases[] = {
        {"milestone at 1 %", false, true, false, false, 0, FID_PERCENT_COMPLETE, 1, 3, 4, 7, 35, 43, true, true},
        {"project summary", true, false, false, false, 0, FID_PERCENT_COMPLETE, 0, 0, 5, 8, 31, 37, false, false},
        {"task at level 25", false, false, false, false, 0, FID_PERCENT_COMPLETE, 0, 25, 3, 7, 29, 77, false, false},
        {"summary at level 25", true, false, false, false, 0, FID_PERCENT_COMPLETE, 0, 25, 5, 8, 31, 76, false, false},
        {"critical summary complete", true, false, true, false, 0, FID_PERCENT_COMPLETE, 100, 1, 2, 8, 36, 38, true,
         true},
        {"critical summary half done", true, true, true, false, 0, FID_PERCENT_COMPLETE, 50, 1, 2, 8, 33, 38, true,
         false},
        {"external critical task", false, false, true, true, 0, FID_PERCENT_COMPLETE, 0, 2, 6, 7, 29, 41, false, false},
        {"critical milestone not started", false, true, true, false, 0, FID_PERCENT_COMPLETE, 0, 1, 1, 7, 30, 39, false,
         false},
        {"task complete with Flag20", false, false, false, false, FID_FLAG20, FID_PERCENT_COMPLETE, 100, 1, 3, 28, 34,
         39, true, true},
        {"progress on physical % complete", false, false, true, false, FID_FLAG1, FID_PHYSICAL_PERCENT_COMPLETE, 50, 20,
         0, 9, 32, 77, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTaskData task(DU_DAYS, DU_HOURS);
        // Set as a plain flag, not through SetSummary, so no schedule is saved or cleared; the
        // style key needs just the flag.
        task.SetFlag(FID_SUMMARY, c.summary);
        task.SetFlag(FID_MILESTONE, c.milestone);
        task.SetFlag(FID_CRITICAL, c.critical);
        task.SetFlag(FID_EXTERNAL_TASK, c.external);
        if (c.flag)
            task.SetFlag(c.flag, 1);
        task.SetPercent(c.progressField, c.percent);
        // The key is computed from the record at this moment, so flags and percent must be set
        // first. The level is passed in; the record's own outline level is still -1.
        task.UpdateStyleKey(c.level, c.progressField);

        EXPECT_EQ(task.GetStyleCategory(SP_CRITICAL_PATH), c.criticalCategory);
        EXPECT_EQ(task.GetStyleCategory(SP_FLAGS), c.flagCategory);
        EXPECT_EQ(task.GetStyleCategory(SP_PROGRESS), c.progressCategory);
        EXPECT_EQ(task.GetStyleCategory(SP_OUTLINE_LEVEL), c.levelCategory);
        EXPECT_EQ((task.GetStyleKey() & kStyleKeySummaryBit) != 0, c.summary);

        // -1 is no category, so a call that failed to fill in the output would be noticed.
        int category = -1;
        bool notSummary = false, started = false, completed = false;
        task.GetStyleCategoryInfo(SP_OUTLINE_LEVEL, category, notSummary, started, completed);
        EXPECT_EQ(category, c.levelCategory);
        EXPECT_EQ(notSummary, !c.summary);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(completed, c.completed);
    }

    CAssertionCapture log;
    CTaskData task(DU_DAYS, DU_HOURS);
    // 4 is not a style property: the answer is 0 with one assertion line.
    EXPECT_EQ(task.GetStyleCategory(4), 0);
    EXPECT_EQ(log.Count(), 1);
}

// The level takes the low 7 bits, progress 6 bits from bit 8, flags 5 bits from bit 16, the
// critical path 3 bits from bit 24, and the summary mark is the top bit. The first key below is
// 0x861C244D, the second 0x00071D27.
TEST(TaskRecord, StyleKeyPacksEachCategoryInItsBits)
{
    EXPECT_EQ(PackStyleKey(6, 28, 36, 77, true), 0x80000000u | 6u << 24 | 28u << 16 | 36u << 8 | 77u);
    EXPECT_EQ(PackStyleKey(0, 7, 29, 39, false), 7u << 16 | 29u << 8 | 39u);

    // 8, 32, 64 and 128 are each the first value that no longer fits its bits. Each is reported by
    // itself, which makes four lines.
    CAssertionCapture log;
    // An index too wide for its bits is reported and cannot spill into the next category.
    EXPECT_EQ(PackStyleKey(8, 32, 64, 128, false), 0u);
    EXPECT_EQ(log.Count(), 4);
}

// Only the digits at the very end are split off, so "v2.05" keeps its 2 and yields 5 without the
// leading zero. A text of digits alone stays whole with number 0, and a number too large for 64
// bits stops at the largest value instead of wrapping round.
TEST(TaskSort, SplitTrailingDigits)
{
    struct Case { const char* text; const char* head; std::uint64_t number; };
    const Case kCases[] = {
        {"Task 10", "Task ", 10},
        {"10", "10", 0},
        {"", "", 0},
        {"abc", "abc", 0},
        {"v2.05", "v2.", 5},
        {"é7", "é", 7},
        {"x99999999999999999999999", "x", std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const STrailingDigits split = SplitTrailingDigits(c.text);
        EXPECT_EQ(split.head, c.head);
        EXPECT_EQ(split.number, c.number);
    }
}

// The heads are compared first, ignoring case beyond ASCII too, and the numbers decide only when
// the heads are equal. "Task 9" therefore precedes "Task 10", while "Task 007" ties with "Task 7".
// "Task" precedes "Task 1" because the latter's head ends in a blank.
TEST(TaskSort, TextsCompareByWordsThenTrailingNumber)
{
    struct Case { const char* a; const char* b; int order; };
    const Case kCases[] = {
        {"Task 9", "Task 10", -1},
        {"task 10", "Task 10", 0},
        {"10", "9", -1}, // all digits: compared as text
        {"Ärger", "ärger", 0},
        {"b", "A", 1},
        {"Task", "Task 1", -1},
        {"Task 007", "Task 7", 0},
        {"", "a", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // The result is exactly -1, 0 or 1, and swapping the arguments must flip the sign; a sort
        // relies on this symmetry. The temporary records live until the end of the whole
        // statement.
        EXPECT_EQ(CompareTaskField(FID_NAME, *NamedTask(c.a), *NamedTask(c.b)), c.order);
        EXPECT_EQ(CompareTaskField(FID_NAME, *NamedTask(c.b), *NamedTask(c.a)), -c.order);
    }
}

TEST(TaskSort, ValuesCompareByTheirType)
{
    const DateValue empty = DateValue::Empty();
    const DateValue invalid = DateValue::Invalid();
    const DateValue early{40000.0, DATE_VALID};
    const DateValue late{40001.5, DATE_VALID};

    struct Case { const char* name; int field; std::function<void(CTaskData&, CTaskData&)> fill; int order; };
    const Case kCases[] = {
        {"empty date after a date", FID_DATE10,
         [&](CTaskData& a, CTaskData& b) {
             a.SetDate(FID_DATE10, empty);
             b.SetDate(FID_DATE10, early);
         },
         1},
        {"two empty dates", FID_DATE10,
         [&](CTaskData& a, CTaskData& b) {
             a.SetDate(FID_DATE10, empty);
             b.SetDate(FID_DATE10, empty);
         },
         0},
        {"invalid date equals a date", FID_DATE10,
         [&](CTaskData& a, CTaskData& b) {
             // An invalid date ties with whatever date it meets, but still comes before an empty
             // one.
             a.SetDate(FID_DATE10, invalid);
             b.SetDate(FID_DATE10, late);
         },
         0},
        {"invalid date before an empty one", FID_DATE10,
         [&](CTaskData& a, CTaskData& b) {
             a.SetDate(FID_DATE10, invalid);
             b.SetDate(FID_DATE10, empty);
         },
         -1},
        {"earlier date first", FID_DATE10,
         [&](CTaskData& a, CTaskData& b) {
             a.SetDate(FID_DATE10, early);
             b.SetDate(FID_DATE10, late);
         },
         -1},
        {"durations by amount whatever the unit", FID_DURATION10,
         [](CTaskData& a, CTaskData& b) {
             // Amounts are compared in their common base, so equal amounts tie although unit and
             // third argument differ.
             a.SetDuration(FID_DURATION10, MakePackedDuration(2400, DU_WEEKS));
             b.SetDuration(FID_DURATION10, MakePackedDuration(2400, DU_MINUTES, true));
         },
         0},
        {"shorter duration first", FID_DURATION10,
         [](CTaskData& a, CTaskData& b) {
             a.SetDuration(FID_DURATION10, MakePackedDuration(-60, DU_DAYS));
             b.SetDuration(FID_DURATION10, MakePackedDuration(30, DU_MINUTES));
         },
         -1},
        {"work by amount", FID_REGULAR_WORK,
         [](CTaskData& a, CTaskData& b) {
             // 600 beats 60 even though the smaller amount is shown in days.
             a.SetWork(FID_REGULAR_WORK, MakePackedDuration(600, DU_HOURS));
             b.SetWork(FID_REGULAR_WORK, MakePackedDuration(60, DU_DAYS));
         },
         1},
        {"costs by amount, state ignored", FID_COST10,
         [](CTaskData& a, CTaskData& b) {
             a.SetCost(FID_COST10, {500, COST_EMPTY});
             b.SetCost(FID_COST10, {500, COST_VALID});
         },
         0},
        {"flag clear before set", FID_FLAG20, [](CTaskData&, CTaskData& b) { b.SetFlag(FID_FLAG20, 1); }, -1},
        {"priority numerically", FID_PRIORITY,
         [](CTaskData& a, CTaskData& b) {
             a.SetEnum(FID_PRIORITY, 9);
             b.SetEnum(FID_PRIORITY, 2);
         },
         1},
        {"numbers", FID_NUMBER20,
         [](CTaskData& a, CTaskData& b) {
             a.SetNumber(FID_NUMBER20, -1.5);
             b.SetNumber(FID_NUMBER20, 0.25);
         },
         -1},
        {"unique ids with subproject bits", FID_UNIQUE_ID,
         [](CTaskData& a, CTaskData& b) {
             // The comparison must be unsigned: as a signed number this key would be negative and
             // sort before 5.
             a.SetUniqueId(0x80000001u);
             b.SetUniqueId(5);
         },
         1},
        {"resource names by assignment text, ignoring case", FID_RESOURCE_NAMES,
         [](CTaskData& a, CTaskData& b) {
             a.SetAssignments("Ab");
             b.SetAssignments("aB");
         },
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CAssertionCapture log;
        CTaskData a(DU_DAYS, DU_HOURS), b(DU_DAYS, DU_HOURS);
        c.fill(a, b);
        EXPECT_EQ(CompareTaskField(c.field, a, b), c.order);
        EXPECT_EQ(CompareTaskField(c.field, b, a), -c.order);
        // Comparing a field by its proper type must not trip any type or slot check.
        EXPECT_EQ(log.Count(), 0);
    }

    CAssertionCapture log;
    const CTaskData a(DU_DAYS, DU_HOURS), b(DU_DAYS, DU_HOURS);
    // The Fixed field has no ordering: it is reported once and the records count as equal.
    EXPECT_EQ(CompareTaskField(FID_FIXED_DURATION, a, b), 0);
    EXPECT_EQ(log.Count(), 1);
}

TEST(TaskSort, SortsByUpToThreeKeys)
{
    // The records are owned here while the sort moves plain pointers, so this vector must outlive
    // the task list.
    std::vector<std::unique_ptr<CTaskData>> owned;
    auto make = [&](const char* name, unsigned priority, const DateValue& date) {
        owned.push_back(NamedTask(name));
        owned.back()->SetEnum(FID_PRIORITY, priority);
        owned.back()->SetDate(FID_DATE10, date);
        return owned.back().get();
    };
    const DateValue none = DateValue::Empty();
    std::vector<CTaskData*> tasks = {
        make("Task 10", 5, DateValue{40010.0, DATE_VALID}),
        make("task 2", 5, none),
        make("Task 9", 1, DateValue{40001.0, DATE_VALID}),
        make("Alpha", 1, none),
    };
    auto names = [&] {
        std::vector<std::string> result;
        for (const CTaskData* task : tasks)
            result.push_back(task->GetText(FID_NAME));
        return result;
    };

    // FID_BLANK stands for a key that is not used.
    SortTaskRecords(tasks, nullptr, FID_NAME, false, FID_BLANK, false, FID_BLANK, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "task 2", "Task 9", "Task 10"}));

    // Priority 5 comes first, and within it the name order is reversed too, so "Task 10" precedes
    // "task 2". Each key has its own direction.
    SortTaskRecords(tasks, nullptr, FID_PRIORITY, true, FID_NAME, true, FID_BLANK, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Task 10", "task 2", "Task 9", "Alpha"}));

    // Tasks without a date follow the dated ones and, being equal on the first key, are ordered by
    // name.
    SortTaskRecords(tasks, nullptr, FID_DATE10, false, FID_NAME, false, FID_BLANK, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Task 9", "Task 10", "Alpha", "task 2"}));

    // Descending turns the whole comparison round, so empty dates move to the front, while the
    // second key still sorts them by ascending name.
    SortTaskRecords(tasks, nullptr, FID_DATE10, true, FID_NAME, false, FID_BLANK, false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "task 2", "Task 10", "Task 9"}));

    std::vector<CTaskData*> noTasks;
    SortTaskRecords(noTasks, nullptr, FID_NAME, false, FID_BLANK, false, FID_BLANK, false);
    EXPECT_TRUE(noTasks.empty());
}

// An invalid date equals both 40000 and 40001.5, which are not equal to each other. A library sort
// given such a comparison has undefined behaviour, so SortTaskRecords has to cope with it in
// another way.
TEST(TaskSort, InvalidDatesAmongOthersStillPutEmptyDatesLast)
{
    // An invalid date equals every other date, which is no strict ordering; the sort must stay
    // within the array and still keep the empty dates together at the end.
    std::mt19937 random(7);
    std::vector<std::unique_ptr<CTaskData>> owned;
    std::vector<CTaskData*> tasks;
    for (int i = 0; i < 2000; ++i) {
        owned.push_back(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
        // The fixed seed repeats the same mix on each run, roughly a third each of empty, invalid
        // and valid dates.
        const int kind = static_cast<int>(random() % 3);
        const DateValue date = kind == 0 ? DateValue::Empty()
                             : kind == 1 ? DateValue::Invalid()
                                         : DateValue{40000.0 + random() % 500, DATE_VALID};
        owned.back()->SetDate(FID_DATE10, date);
        tasks.push_back(owned.back().get());
    }
    SortTaskRecords(tasks, nullptr, FID_DATE10, false, FID_BLANK, false, FID_BLANK, false);
    ASSERT_EQ(tasks.size(), 2000u);
    bool seenEmpty = false;
    for (const CTaskData* task : tasks) {
        const bool empty = task->GetDatePtr(FID_DATE10)->IsEmpty();
        // Once an empty date has been met, nothing else may follow. The order among valid and
        // invalid dates is deliberately left unchecked, since the ties make it ambiguous.
        EXPECT_FALSE(seenEmpty && !empty);
        seenEmpty = seenEmpty || empty;
    }
}

TEST(TaskSort, TextKeysMadeOnceSortAsTheFieldComparisonOrders)
{
    // Texts that differ in case, in non-ASCII letters, in malformed bytes, in trailing numbers
    // (saturated ones among them) and in length; each sorted list must be ordered by the field
    // comparison, with equal texts in their original order.
    const char* pieces[] = {"Task ", "task ", "TÄSK ", "täsk ", "a\xff", "A\xfe", "\xc3", "É", "é", "", "z", "Z9", "10",
                            "ß", "\xed\xa0\x80", "x99999999999999999999999", "x18446744073709551615"};
    // The piece x18446744073709551615 ends in exactly the largest 64-bit number, so it ties with
    // the longer run of nines, which stops at that value. The bytes ED A0 80 encode a surrogate
    // and are not valid UTF-8.
    std::mt19937 random(11);
    std::vector<std::unique_ptr<CTaskData>> owned;
    std::vector<CTaskData*> tasks;
    for (int i = 0; i < 3000; ++i) {
        owned.push_back(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
        // One or two pieces and sometimes a number from 0 to 29; with so many records this gives
        // plenty of exact ties as well as empty texts.
        std::string text = pieces[random() % std::size(pieces)];
        if (random() % 2)
            text += pieces[random() % std::size(pieces)];
        if (random() % 2)
            text += std::to_string(random() % 30);
        owned.back()->SetText(FID_NAME, text);
        // Four values for the first key make large groups, so the Name comparison decides most
        // neighbouring pairs.
        owned.back()->SetText(FID_TEXT1, std::to_string(random() % 4));
        // The ID records the original position, which the check for ties reads back.
        owned.back()->SetId(i);
        tasks.push_back(owned.back().get());
    }
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        // Each direction starts from the unsorted list; sorting the previous result again would
        // break the link between IDs and original order.
        std::vector<CTaskData*> sorted = tasks;
        SortTaskRecords(sorted, nullptr, FID_TEXT1, false, FID_NAME, descending, FID_BLANK, false);
        ASSERT_EQ(sorted.size(), tasks.size());
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            const CTaskData& a = *sorted[i - 1];
            const CTaskData& b = *sorted[i];
            int order = CompareTaskField(FID_TEXT1, a, b);
            // Only the second key is descending, so only its result changes sign.
            if (order == 0)
                order = descending ? -CompareTaskField(FID_NAME, a, b) : CompareTaskField(FID_NAME, a, b);
            ASSERT_LE(order, 0) << a.GetText(FID_NAME) << " / " << b.GetText(FID_NAME);
            if (order == 0) {
                // Equal records keep their original order in the descending run too: reversing the
                // direction must not reverse ties.
                ASSERT_LT(a.Id(), b.Id());
            }
        }
    }
}
