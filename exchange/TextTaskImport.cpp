#include "exchange/TextTaskImport.h"

#include "exchange/MPXLanguage.h"
#include "exchange/MPXRecordReaders.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"
#include "records/StructureEdits.h"
#include "values/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Keys and IDs of imported rows stay in the range the program's keys use.
constexpr std::int64_t kMaxImportedKey = 0x3FFFFF;
// Outline levels read from a file are kept within this bound before they are related.
constexpr std::int64_t kMaxImportedLevel = 0x3FFFFF;

int ColumnOf(const CProjectRecords& records, int field)
{
    const std::vector<std::uint16_t>& ids = records.TaskLines().File().FieldIds();
    const auto it = std::find(ids.begin(), ids.end(), static_cast<std::uint16_t>(field));
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

std::string Column(const CProjectRecords& records, int column)
{
    return column < 0 ? std::string() : GetTabField(column, records.TaskLines().File().CurrentLine());
}

// A decimal integer with optional blanks and sign; false for anything else.
bool ParseWholeNumber(const std::string& text, std::int64_t& value)
{
    const std::string trimmed = TrimWhiteSpace(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    return first != last && result.ec == std::errc() && result.ptr == last;
}

// An ID or unique ID column: 0 stays 0 (the project summary's row); a text that is no number
// or lies outside 1..0x3FFFFF counts as missing (-1).
std::int64_t KeyColumn(const CProjectRecords& records, int column)
{
    if (column < 0)
        return -1;
    std::int64_t value = 0;
    if (!ParseWholeNumber(Column(records, column), value) || value < 0 || value > kMaxImportedKey)
        return -1;
    return value;
}

// An Outline Level column: its decimal value (1 when it does not convert), kept in bounds; a
// negative level reads as -1, which the base level then raises (0 is the summary row's).
std::int64_t LevelColumn(const CProjectRecords& records, int column)
{
    std::int64_t value = 1;
    if (!ParseWholeNumber(Column(records, column), value))
        value = 1;
    return std::clamp<std::int64_t>(value, -1, kMaxImportedLevel);
}

std::int64_t WbsSegmentCount(const std::string& wbs)
{
    std::vector<std::string> segments;
    SplitAtPunctuation(wbs, segments);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(segments.size()));
}

// A record of the file: true when a line was read; empty lines and lines of delimiters only are
// skipped (each raising the line counter). For an MPX file only task records count.
bool NextImportRecord(CProjectRecords& records, std::int64_t& lineCounter)
{
    CTaskLineFile& file = records.TaskLines().File();
    const std::size_t columns = file.FieldIds().size();
    for (;;) {
        if (!file.ReadLine()) {
            if (file.AtEnd())
                return false;
            ++lineCounter;
            continue;
        }
        if (file.Kind() == 2 && std::atoi(file.CurrentLine().c_str()) != 70)
            continue;
        file.SplitCurrentLine();
        const std::string& line = file.CurrentLine();
        const bool onlyDelimiters =
            line.empty() || (line.find_first_not_of('\t') == std::string::npos && line.size() + 1 == columns);
        if (onlyDelimiters) {
            ++lineCounter;
            continue;
        }
        // The later passes (links, subprojects, assignments) read this line again by its offset.
        file.KeepCurrentLine();
        return true;
    }
}

bool SkippedColumn(int field)
{
    switch (field) {
    case FID_ID: case FID_PREDECESSORS: case FID_SUCCESSORS: case FID_RESOURCE_NAMES:
    case FID_RESOURCE_INITIALS: case FID_OUTLINE_LEVEL: case FID_UNIQUE_ID: case FID_UNIQUE_ID_PREDECESSORS:
    case FID_UNIQUE_ID_SUCCESSORS: case FID_RESOURCE_GROUP: case 0xFFFF:
        return true;
    default: return field < 0 || field >= kFieldCount;
    }
}

} // namespace

void DetectDelimiter(CProjectRecords& records, const std::string& header)
{
    CTaskLineFile& file = records.TaskLines().File();
    file.SetFieldSeparator(U'\t');
    file.SetQuoteCharacter(U'"');
    if (header.find('\t') != std::string::npos)
        return;
    const char32_t listSeparator = records.Settings().GetTransferListSeparator();
    if (listSeparator != 0 && header.find(Utf8Encode(listSeparator)) != std::string::npos) {
        file.SetFieldSeparator(listSeparator);
        return;
    }
    if (header.find(',') != std::string::npos) {
        file.SetFieldSeparator(U',');
        records.Settings().SetTransferListSeparator(U',');
    }
}

int DetectImportLanguage(const CProjectRecords& records)
{
    const int constraintColumn = ColumnOf(records, FID_CONSTRAINT_TYPE);
    if (constraintColumn >= 0)
        return DetectEnumLanguage(TrimWhiteSpace(Column(records, constraintColumn)), GetFieldSlot(FID_CONSTRAINT_TYPE));
    const int criticalColumn = ColumnOf(records, FID_CRITICAL);
    if (criticalColumn >= 0)
        return LanguageOfYesWord(TrimWhiteSpace(Column(records, criticalColumn)));
    return 0;
}

namespace {

// A column's text read as its field's value, ready to be stored in a task; texts are stored as
// they are. The reading depends only on the field and the import formatters, which stay the
// same while the records are read, so a column whose text repeats the previous record's reuses
// the value read then (most columns of a file hold the same few texts).
struct SImportedValue {
    bool store = false;
    std::uint32_t code = 0; // flags and enumerations
    DateValue date;
    PackedDuration duration = 0;
    CostValue cost;
    std::int32_t integer = 0;
    double number = 0;
    int percent = 0;
};

int StoredFieldOf(int field) { return field == FID_FIXED_DURATION ? FID_TYPE : field; }

SImportedValue ReadImportedValue(const CProjectRecords& records, int field, std::string_view text)
{
    SImportedValue value;
    switch (FieldValueType(field)) {
    case FT_FLAG:
        value.store = true;
        value.code = records.Settings().TransferNumbers().ParseBoolean(text) ? 1 : 0;
        break;
    case FT_DATE: {
        const DateValue& defaultTime = records.Fields().GetDefaultTimeForDateField(field);
        DateValue date = ReadMPXDate(records, text, defaultTime);
        if (!date.IsValid())
            break;
        if (date.m_dt == std::floor(date.m_dt) && defaultTime.IsValid())
            date.m_dt += defaultTime.m_dt - std::floor(defaultTime.m_dt);
        value.store = true;
        value.date = date;
        break;
    }
    case FT_DURATION:
        if (!text.empty()) {
            value.store = true;
            value.duration = records.Settings().TransferNumbers().ParseDurationUnits(text, records.Settings().GetDefaultDurationUnit());
        }
        break;
    case FT_COST:
        value.store = records.Settings().TransferCurrency().ParseCurrency(text, value.cost);
        break;
    case FT_INTEGER: {
        std::int64_t number = 0;
        value.store = true;
        if (ParseWholeNumber(std::string(text), number))
            value.integer = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                number, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        break;
    }
    case FT_NUMBER: {
        std::size_t end = 0;
        const double number = records.Settings().TransferNumbers().ParseNumber(text, end);
        value.store = true;
        value.number = std::isfinite(number) ? number : 0.0;
        break;
    }
    case FT_ENUM: {
        int index = 0;
        if (ParseLocalizedEnum(GetFieldSlot(field), records.Settings().TransferNumbers().language,
                               TrimWhiteSpace(std::string(text)), index)) {
            value.store = true;
            value.code = static_cast<unsigned>(index);
        }
        break;
    }
    case FT_PERCENT:
        value.store = records.Settings().TransferNumbers().ParsePercent(text, value.percent, 100, false);
        break;
    case FT_WORK:
        value.store = true;
        value.duration = records.Settings().TransferNumbers().ParseDurationUnits(text, records.Settings().GetDefaultWorkUnit());
        break;
    default: break; // texts, and columns the file names but no value is stored for (computed, lists)
    }
    return value;
}

void StoreImportedValue(CTaskData& task, int field, std::string_view text, const SImportedValue& value)
{
    const int type = FieldValueType(field);
    if (type == FT_TEXT) {
        task.SetText(field, text);
        return;
    }
    if (!value.store)
        return;
    switch (type) {
    case FT_FLAG: task.SetFlag(field, value.code); break;
    case FT_DATE: task.SetDate(field, value.date); break;
    case FT_DURATION: task.SetDuration(field, value.duration); break;
    case FT_COST: task.SetCost(field, value.cost); break;
    case FT_INTEGER: task.SetInteger(field, value.integer); break;
    case FT_NUMBER: task.SetNumber(field, value.number); break;
    case FT_ENUM: task.SetEnum(field, value.code); break;
    case FT_PERCENT: task.SetPercent(field, value.percent); break;
    case FT_WORK: task.SetWork(field, value.duration); break;
    default: break;
    }
}

// The last text of one column and the value it gave.
struct SColumnMemo {
    bool filled = false;
    std::string text;
    SImportedValue value;
};

} // namespace

TextTasks ImportTextTasks(CProjectRecords& records, bool detectLanguage, bool levelsFromWbs, bool showOptions)
{
    if (records.TaskList().GetTaskCount() != 1)
        TV_CHECK(false);
    CTaskLineFile& file = records.TaskLines().File();
    file.Rewind();
    records.TaskLines().SetCurrentLineTask(-1);
    if (file.Kind() == 1)
        file.ReadLine();
    std::int64_t lineCounter = 1;
    if (!NextImportRecord(records, lineCounter)) {
        records.LoadTaskLine(0);
        return TextTasks::NoRecord;
    }

    if (detectLanguage) {
        int language = DetectImportLanguage(records);
        int dateOrder = records.Settings().TransferDates().dateOrder;
        if (language == 0)
            language = tvplatform::CurrentLocale().primaryLanguage & 0x3FF;
        if (showOptions && !records.Services().Ui().ShowTextImportOptions(language, dateOrder)) {
            records.TaskLines().SetCurrentLineTask(-1);
            records.LoadTaskLine(0);
            return TextTasks::Cancelled;
        }
        records.Settings().TransferNumbers().SetUnitLanguage(language);
        records.Settings().TransferDates().LoadFromLocale(LocaleOfLanguage(language));
        records.Settings().TransferDates().dateOrder = std::clamp(dateOrder, 0, 2);
    }

    const int levelColumn = ColumnOf(records, FID_OUTLINE_LEVEL);
    const int wbsColumn = ColumnOf(records, FID_WBS);
    const int idColumn = ColumnOf(records, FID_ID);
    const int uidColumn = ColumnOf(records, FID_UNIQUE_ID);
    const bool wbsLevels = levelsFromWbs && levelColumn < 0 && wbsColumn >= 0;

    const auto levelOfLine = [&]() -> std::int64_t {
        if (levelColumn >= 0)
            return LevelColumn(records, levelColumn);
        if (wbsLevels) {
            const std::string wbs = TrimWhiteSpace(Column(records, wbsColumn));
            return wbs == "0" ? 0 : WbsSegmentCount(wbs);
        }
        return 1;
    };

    std::int64_t baseLevel = std::max<std::int64_t>(0, levelOfLine());
    if (levelColumn < 0 && !wbsLevels)
        baseLevel = 1;
    // The level before the first task: the first one starts at the base level, never below it,
    // also when a summary line came first.
    std::int64_t previousLevel = baseLevel - 1;
    // Outline numbers of the new records, counted as they come (the WBS of a file without one).
    std::vector<int> outlineCounters;

    const std::vector<std::uint16_t> columns = file.FieldIds();
    std::vector<SColumnMemo> memos(columns.size());
    do {
        std::int64_t level = levelOfLine();
        std::int64_t id = KeyColumn(records, idColumn);
        if (id < 0)
            id = std::min(lineCounter, kMaxImportedKey);
        std::int64_t uid = KeyColumn(records, uidColumn);
        if (uid < 0)
            uid = id;
        const auto offset = static_cast<std::int32_t>(
            std::min<std::int64_t>(file.LastLinePosition(), std::numeric_limits<std::int32_t>::max()));

        int index = 0;
        if (level != 0 && id != 0 && uid != 0) {
            level = std::clamp(level, baseLevel, previousLevel + 1);
            previousLevel = level;
            const int relative = static_cast<int>(level - baseLevel + 1);
            index = records.CreateTaskData(static_cast<std::int32_t>(id), static_cast<TaskKey>(uid), relative,
                                           file.LastLinePosition() > std::numeric_limits<std::int32_t>::max() ? -1
                                                                                                              : offset);
            ++lineCounter;
            if (static_cast<std::uint32_t>(uid) >= records.TaskList().GetNextUniqueId())
                records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(uid) + 1);
            outlineCounters.resize(static_cast<std::size_t>(relative), 0);
            ++outlineCounters.back();
        } else {
            if (CTaskData* summary = records.GetTaskDataAt(0))
                summary->SetLineOffset(offset);
            // A summary row at level 0 read first: the tasks start at level 1.
            if (baseLevel == 0) {
                baseLevel = 1;
                previousLevel = 0;
            }
        }
        CTaskData* task = records.GetTaskDataAt(index);
        if (!task) {
            TV_CHECK(false);
            continue;
        }
        records.InitNewTaskFields(task, index, {}, {});
        if (wbsColumn < 0 && index > 0) {
            std::string number;
            for (const int counter : outlineCounters) {
                if (!number.empty())
                    number += '.';
                number += std::to_string(counter);
            }
            task->SetText(FID_WBS, number);
        }
        // The line is walked once, field by field (asking for each column by number would
        // scan the line from its start again for every column).
        const std::string_view line = file.CurrentLine();
        std::size_t start = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t tab = start > line.size() ? std::string_view::npos : line.find('\t', start);
            const int field = columns[c];
            if (!SkippedColumn(field)) {
                const std::string_view text = start > line.size() ? std::string_view()
                                              : line.substr(start, tab == std::string_view::npos ? std::string_view::npos
                                                                                                 : tab - start);
                const int stored = StoredFieldOf(field);
                SColumnMemo& memo = memos[c];
                if (FieldValueType(stored) != FT_TEXT && (!memo.filled || memo.text != text)) {
                    memo.value = ReadImportedValue(records, stored, text);
                    memo.text.assign(text);
                    memo.filled = true;
                }
                StoreImportedValue(*task, stored, text, memo.value);
            }
            start = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
        }
    } while (NextImportRecord(records, lineCounter));

    records.TaskLines().SetCurrentLineTask(-1);
    records.LoadTaskLine(0);
    return TextTasks::Read;
}
