/*
 * Keeps the values of one task record and supplies the comparison and sorting that task lists
 * need. A field id is turned into a slot by SlotOf or CheckedSlot, and the typed getters and
 * setters then read or write that slot, with custom dates, costs and numbers going to a separate
 * block made on first need. Changes of key, outline level and Summary flag pass through small
 * helpers that move shared counters, so code that writes those members directly has to note the
 * change itself. The style key is derived from flags, a percent field and a row level, and it
 * stays as it was until UpdateStyleKey runs again. Sorting prepares costly keys once per task,
 * orders list positions and swaps the finished list in at the end.
 */
#include "records/TaskData.h"
#include "records/ProjectRecords.h"

#include "platform/FixedSizePool.h"
#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>

namespace {

// The copy constructor resets with these units, and CopyFrom falls back to them when memory runs
// out.
constexpr int kDefaultDurationUnit = DU_DAYS;
constexpr int kDefaultWorkUnit = DU_HOURS;

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kVT = '\v';

// Inserts CR before each LF that has none, then turns vertical tabs into CR LF (Notes) or
// drops CR LF pairs and turns vertical tabs into blanks (every other text field).
std::string NormaliseLineBreaks(std::string_view text, bool notes)
{
    // The first pass makes every line break a CR LF pair, so the second has one form to look for.
    // For example, "a", LF, "b", VT, "c" becomes "a CR LF b CR LF c" in Notes and "ab c" in any
    // other text.
    std::string withCr;
    withCr.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The look back is into the source text, so an LF that already has its CR gets no second
        // one; an LF at position 0 has nothing before it and gets one.
        if (text[i] == kLF && (i == 0 || text[i - 1] != kCR))
            withCr += kCR;
        withCr += text[i];
    }
    std::string result;
    result.reserve(withCr.size());
    for (std::size_t i = 0; i < withCr.size(); ++i) {
        const char c = withCr[i];
        if (notes) {
            if (c == kVT)
                result += "\r\n";
            else
                result += c;
        } else if (c == kCR && i + 1 < withCr.size() && withCr[i + 1] == kLF) {
            // Steps over the LF as well as the CR, so the pair leaves no blank behind. A CR
            // without an LF after it falls through to the next branch and is kept.
            ++i;
        } else {
            result += c == kVT ? ' ' : c;
        }
    }
    return result;
}

// A custom value equal bit for bit to what a record without the custom block reads: writing it
// needs no block (the importers and roll-ups write every custom field of every task).
bool IsDefaultCustomDate(const DateValue& value) { return DateValuesIdentical(value, DateValue::Empty()); }
bool IsDefaultCustomCost(const CostValue& value) { return value.m_amount == 0 && value.m_state == COST_VALID; }
// Negative zero compares equal to 0.0, so the sign bit is looked at too; without that test a
// written -0.0 would read back as plain zero. A NaN fails the comparison and is stored.
bool IsDefaultCustomNumber(double value) { return value == 0.0 && !std::signbit(value); }

template <typename T>
int Sign(T a, T b)
{
    // Uses less-than alone, so two values that cannot be ordered, such as a NaN against any
    // number, count as equal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// ---- Style key -------------------------------------------------------------------------------

StyleKey PackStyleKey(int critical, int flag, int progress, int level, bool summary)
{
    // The checks report an index that is too wide but do not stop the packing; the masks below
    // keep it from spilling into a neighbouring field. Example: critical 2, flag 8, progress 33,
    // level 38 and summary give 0x82082126.
    TV_CHECK(critical >= 0 && critical <= 7);
    TV_CHECK(flag >= 0 && flag <= 31);
    TV_CHECK(progress >= 0 && progress <= 63);
    TV_CHECK(level >= 0 && level <= 127);
    return (summary ? kStyleKeySummaryBit : 0u) | (static_cast<StyleKey>(critical) & 0x7u) << 24 |
           (static_cast<StyleKey>(flag) & 0x1Fu) << 16 | (static_cast<StyleKey>(progress) & 0x3Fu) << 8 |
           (static_cast<StyleKey>(level) & 0x7Fu);
}

// ---- Preserved schedule ----------------------------------------------------------------------

void CTaskDataPreservedSchedule::Save(const CTaskData& task)
{
    // Reads through the getters, so it has to run while the task still holds its own constraint;
    // SetSummary calls it before overwriting that constraint.
    m_duration = task.GetDuration(FID_DURATION);
    m_constraintType = static_cast<std::int32_t>(task.GetEnum(FID_CONSTRAINT_TYPE));
    m_constraintDate = task.GetDate(FID_CONSTRAINT_DATE);
}

// ---- Construction and copying ----------------------------------------------------------------

CTaskData::CTaskData(int durationUnit, int workUnit) { Reset(durationUnit, workUnit); }

CTaskData::CTaskData(std::uint32_t uniqueId, int outlineLevel, int durationUnit, int workUnit)
{
    // Reset comes first because it sets the key and the level to their blank values. The direct
    // assignments after it skip the change counters, which is right here: a record under
    // construction is not yet held by a list.
    Reset(durationUnit, workUnit);
    m_uniqueId = uniqueId;
    m_outlineLevel = outlineLevel;
    m_id = -1;
}

CTaskData::CTaskData(const CTaskData& other)
{
    // CopyFrom leaves out the preserved schedule, the filter hits and the link texts, so Reset
    // gives those their blank state first. Both calls are virtual but run this class's own
    // versions while the object is being constructed.
    Reset(kDefaultDurationUnit, kDefaultWorkUnit);
    CopyFrom(&other);
}

CTaskData& CTaskData::operator=(const CTaskData& other)
{
    // Goes through the virtual Assign, so a derived record can take part. Whether a list holds the
    // target is not changed by the assignment.
    Assign(&other);
    return *this;
}

CTaskData::~CTaskData() = default;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooledRecords = false; // the address checker watches each record on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooledRecords = false;
#else
constexpr bool kPooledRecords = true;
#endif
#else
constexpr bool kPooledRecords = true;
#endif

// Never destroyed: records may be freed by destructors of static objects at exit.
tvplatform::FixedSizePool& RecordPool()
{
    static auto* pool = new tvplatform::FixedSizePool(sizeof(CTaskData));
    return *pool;
}

} // namespace

void* CTaskData::operator new(std::size_t size)
{
    // The pool hands out blocks of exactly one CTaskData, so a derived class of another size is
    // served by the global heap.
    if (!kPooledRecords || size != sizeof(CTaskData))
        return ::operator new(size);
    return RecordPool().Allocate();
}

void CTaskData::operator delete(void* record, std::size_t size) noexcept
{
    // This test must stay the mirror image of the one in operator new, or a block would go back to
    // the wrong allocator. The virtual destructor makes the size passed here that of the real
    // object, even when it is deleted through a base pointer.
    if (!kPooledRecords || size != sizeof(CTaskData))
        ::operator delete(record);
    else
        RecordPool().Free(record);
}

void CTaskData::Assign(const CTaskData* other) { CopyFrom(other); }

void CTaskData::CopyFrom(const CTaskData* other)
{
    if (!TV_CHECK(other != nullptr && other != this))
        return;
    m_id = other->m_id;
    StoreUniqueId(other->m_uniqueId);
    // The flag words are copied whole further down, past SetFlag, so a change of the Summary flag
    // is noted here while the old value can still be read.
    if (GetFlag(FID_SUMMARY) != other->GetFlag(FID_SUMMARY))
        NoteOutlineChange();
    StoreOutlineLevel(other->m_outlineLevel);
    m_objects = other->m_objects;
    m_linkedChildCount = other->m_linkedChildCount;
    m_styleKey = other->m_styleKey;
    m_lineOffset = other->m_lineOffset;
    m_rowData = other->m_rowData;
    m_notesState = other->m_notesState;
    std::copy(std::begin(other->m_percents), std::end(other->m_percents), m_percents);
    std::copy(std::begin(other->m_flagWords), std::end(other->m_flagWords), m_flagWords);
    std::copy(std::begin(other->m_durations), std::end(other->m_durations), m_durations);
    std::copy(std::begin(other->m_works), std::end(other->m_works), m_works);
    std::copy(std::begin(other->m_costs), std::end(other->m_costs), m_costs);
    std::copy(std::begin(other->m_dates), std::end(other->m_dates), m_dates);
    std::copy(std::begin(other->m_enums), std::end(other->m_enums), m_enums);
    // The members copied above need no memory; the block and the strings below may. If an
    // allocation fails, the record is made blank in days and hours instead of staying half copied,
    // and the caller sees no exception.
    try {
        // A source without a block stands for default values. A block that this record already has
        // is overwritten with the defaults and kept, so addresses given out by GetDatePtr and
        // GetCostPtr still point at live values.
        if (other->m_customValues)
            CustomValuesToWrite() = *other->m_customValues;
        else if (m_customValues)
            *m_customValues = CTaskDataCustomValues::Defaults();
        m_assignments = other->m_assignments;
        for (int slot = 0; slot < kTextSlots; ++slot) {
            const std::string* source = other->m_texts[slot].get();
            // An existing string is overwritten in place, even with an empty text, and a new one
            // is made just for a text that is not empty.
            if (m_texts[slot])
                *m_texts[slot] = source ? *source : std::string();
            else if (source && !source->empty())
                m_texts[slot] = std::make_unique<std::string>(*source);
        }
    } catch (const std::bad_alloc&) {
        Reset(kDefaultDurationUnit, kDefaultWorkUnit);
    }
}

void CTaskData::Reset(int durationUnit, int workUnit)
{
    m_preservedSchedule.reset();
    m_id = -1;
    StoreUniqueId(0xFFFFFFFFu);
    // As in CopyFrom, the change is noted before the flag words are cleared, since afterwards the
    // old flag is gone.
    if (GetFlag(FID_SUMMARY) != 0)
        NoteOutlineChange();
    StoreOutlineLevel(-1);
    m_linkedChildCount = -1;
    m_lineOffset = -1;
    m_objects = 0;
    m_styleKey = 0;
    m_rowData = 0;
    m_notesState = 0;
    m_filterHits = 0;
    m_assignments.clear();
    m_uidPredecessorsText.clear();
    m_uidSuccessorsText.clear();
    // The strings are emptied, not released, because TextFieldSlot hands out their addresses.
    for (auto& text : m_texts) {
        if (text)
            text->clear();
    }
    std::fill(std::begin(m_percents), std::end(m_percents), 0);
    std::fill(std::begin(m_flagWords), std::end(m_flagWords), 0u);
    std::fill(std::begin(m_enums), std::end(m_enums), std::uint8_t{0});
    // The unit code sits in the low four bits and the amount above it, so the bare code is an
    // amount of 0 in that unit.
    std::fill(std::begin(m_durations), std::end(m_durations), static_cast<PackedDuration>(durationUnit & 0xF));
    std::fill(std::begin(m_works), std::end(m_works), static_cast<PackedDuration>(workUnit & 0xF));
    std::fill(std::begin(m_costs), std::end(m_costs), CostValue{0, COST_VALID});
    // Just the status is written here; m_dt keeps its old number.
    for (auto& date : m_dates)
        date.m_status = DATE_EMPTY;
    if (m_customValues)
        m_customValues->Clear();
}

// ---- Typed access ----------------------------------------------------------------------------

CTaskDataCustomValues& CTaskData::CustomValuesToWrite()
{
    // Once the block exists it is used for every later custom write, default values included.
    if (!m_customValues)
        m_customValues = std::make_unique<CTaskDataCustomValues>();
    return *m_customValues;
}

DateValue& CTaskData::DateToWrite(int slot)
{
    // A home of 0 or more is an index into the record's own array. A negative one is the bitwise
    // complement of an index into the custom block, so -1 means entry 0 and -3 means entry 2;
    // plain negation could not tell entry 0 from the first inline value.
    const int home = kTaskValueHomes.dates[slot];
    return home >= 0 ? m_dates[home] : CustomValuesToWrite().m_dates[~home];
}

CostValue& CTaskData::CostToWrite(int slot)
{
    const int home = kTaskValueHomes.costs[slot];
    return home >= 0 ? m_costs[home] : CustomValuesToWrite().m_costs[~home];
}

int CTaskData::CheckedSlot(int fieldId, int valueType, int slotCount)
{
    // A wrong value type is reported but does not end the call; the slot test below decides
    // whether the caller gets a usable index. SlotOf also sends ids outside the catalogue here.
    TV_CHECK(FieldValueType(fieldId) == valueType);
    const int slot = GetFieldSlot(fieldId);
    if (!TV_CHECK(slot >= 0 && slot < slotCount))
        return -1;
    return slot;
}

const std::string& CTaskData::GetText(int fieldId) const
{
    // Shared by all slots without a string, so the returned reference stays valid. It does not
    // follow a later SetText on such a slot; read the field again after writing.
    static const std::string empty;
    const int slot = SlotOf(fieldId, FT_TEXT, kTextSlots);
    return slot < 0 || !m_texts[slot] ? empty : *m_texts[slot];
}

void CTaskData::SetText(int fieldId, std::string_view text)
{
    const int slot = SlotOf(fieldId, FT_TEXT, kTextSlots);
    if (slot < 0)
        return;
    // Most texts hold no line break or vertical tab and are stored as they are.
    std::string normalised = text.find_first_of("\r\n\v") == std::string_view::npos
                                 ? std::string(text)
                                 : NormaliseLineBreaks(text, fieldId == FID_NOTES);
    // The new text is complete in its own string by now, so the argument may even be a view into
    // the string that is replaced here. An empty text for a slot without a string makes none, and
    // GetText reads the same either way.
    if (m_texts[slot])
        *m_texts[slot] = std::move(normalised);
    else if (!normalised.empty())
        m_texts[slot] = std::make_unique<std::string>(std::move(normalised));
}

std::string* TextFieldSlot(int fieldId, CTaskData& task)
{
    const int slot = CTaskData::CheckedSlot(fieldId, FT_TEXT, CTaskData::kTextSlots);
    if (slot < 0)
        return nullptr;
    // Makes the string even if the caller then writes nothing, as the caller needs an address to
    // fill.
    std::unique_ptr<std::string>& text = task.m_texts[slot];
    if (!text)
        text = std::make_unique<std::string>();
    return text.get();
}

void CTaskData::AppendAssignment(std::string_view entry)
{
    // Entries "3" and "5" become "3", 0x07, "5". An empty entry added to an empty list leaves no
    // trace, so the next entry gets no separator either.
    if (!m_assignments.empty())
        m_assignments += '\x07';
    m_assignments += entry;
}

void CTaskData::SetFlag(int fieldId, int value)
{
    const int slot = SlotOf(fieldId, FT_FLAG, kFlagSlots);
    if (slot < 0)
        return;
    // Slot 37, for example, is bit 5 of word 1. Any value other than 0 sets the bit, and GetFlag
    // then gives 1.
    const std::uint32_t bit = 1u << (slot % 32);
    const std::uint32_t before = m_flagWords[slot / 32];
    if (value != 0)
        m_flagWords[slot / 32] |= bit;
    else
        m_flagWords[slot / 32] &= ~bit;
    static const int summarySlot = SlotOf(FID_SUMMARY, FT_FLAG, kFlagSlots);
    // One bit at most has changed, so a different word means that the Summary flag itself flipped.
    // Setting it to the value it already has leaves the outline counter alone.
    if (slot == summarySlot && m_flagWords[slot / 32] != before)
        NoteOutlineChange();
}

DateValue* CTaskData::GetDatePtr(int fieldId)
{
    const int slot = SlotOf(fieldId, FT_DATE, kDateSlots);
    return slot < 0 ? nullptr : &DateToWrite(slot);
}

const DateValue* CTaskData::GetDatePtr(int fieldId) const
{
    const int slot = SlotOf(fieldId, FT_DATE, kDateSlots);
    return slot < 0 ? nullptr : &DateAt(slot);
}

void CTaskData::SetDate(int fieldId, const DateValue& value)
{
    const int slot = SlotOf(fieldId, FT_DATE, kDateSlots);
    // Nothing is stored when the field is custom, the record has no block and the value is the
    // default, because readers already get that default. Once there is a block the default must be
    // written, as it may replace another date.
    if (slot >= 0 && !(kTaskValueHomes.dates[slot] < 0 && !m_customValues && IsDefaultCustomDate(value)))
        DateToWrite(slot) = value;
}

void CTaskData::SetDuration(int fieldId, PackedDuration value)
{
    const int slot = SlotOf(fieldId, FT_DURATION, kDurationSlots);
    if (slot >= 0)
        m_durations[slot] = value;
}

CostValue* CTaskData::GetCostPtr(int fieldId)
{
    const int slot = SlotOf(fieldId, FT_COST, kCostSlots);
    return slot < 0 ? nullptr : &CostToWrite(slot);
}

void CTaskData::SetCost(int fieldId, const CostValue& value)
{
    const int slot = SlotOf(fieldId, FT_COST, kCostSlots);
    // Skips the write on the same terms as SetDate, with a valid cost of 0 as the default.
    if (slot >= 0 && !(kTaskValueHomes.costs[slot] < 0 && !m_customValues && IsDefaultCustomCost(value)))
        CostToWrite(slot) = value;
}

std::int32_t CTaskData::GetInteger(int fieldId) const
{
    TV_CHECK(FieldValueType(fieldId) == FT_INTEGER);
    switch (fieldId) {
    case FID_ID:
        return m_id;
    case FID_OUTLINE_LEVEL:
        return m_outlineLevel;
    case FID_UNIQUE_ID:
        // Keys above 0x7FFFFFFF come out negative, and the blank key 0xFFFFFFFF as -1. SetInteger
        // casts back to the same key; code that orders keys should use UniqueId.
        return static_cast<std::int32_t>(m_uniqueId);
    case FID_OBJECTS:
        return m_objects;
    default:
        TV_CHECK(false);
        return 0;
    }
}

void CTaskData::SetInteger(int fieldId, std::int32_t value)
{
    TV_CHECK(FieldValueType(fieldId) == FT_INTEGER);
    switch (fieldId) {
    case FID_ID:
        m_id = value;
        break;
    case FID_OUTLINE_LEVEL:
        // The level and the key go through their Store helpers so that the counters lists rely on
        // move with them.
        StoreOutlineLevel(value);
        break;
    case FID_UNIQUE_ID:
        StoreUniqueId(static_cast<std::uint32_t>(value));
        break;
    case FID_OBJECTS:
        m_objects = value;
        break;
    default:
        TV_CHECK(false);
        break;
    }
}

void CTaskData::SetNumber(int fieldId, double value)
{
    const int slot = SlotOf(fieldId, FT_NUMBER, kNumberSlots);
    if (slot >= 0 && (m_customValues || !IsDefaultCustomNumber(value)))
        CustomValuesToWrite().m_numbers[slot] = value;
}

void CTaskData::SetEnum(int fieldId, unsigned value)
{
    const int slot = SlotOf(fieldId, FT_ENUM, kEnumSlots);
    // Just the low byte is kept, so 256 would be stored as 0.
    if (slot >= 0)
        m_enums[slot] = static_cast<std::uint8_t>(value & 0xFFu);
}

void CTaskData::SetPercent(int fieldId, std::int32_t value)
{
    const int slot = SlotOf(fieldId, FT_PERCENT, kPercentSlots);
    // The value is not limited to 0..100. UpdateStyleKey takes exactly 100 as complete.
    if (slot >= 0)
        m_percents[slot] = value;
}

void CTaskData::SetWork(int fieldId, PackedDuration value)
{
    const int slot = SlotOf(fieldId, FT_WORK, kWorkSlots);
    if (slot >= 0)
        m_works[slot] = value;
}

// ---- Summary, notes and style categories -----------------------------------------------------

void CTaskData::SetSummary(bool summary, int constraintType)
{
    // Stops a repeated call with true from saving the summary's own duration and constraint over
    // the ones kept for later.
    if ((GetFlag(FID_SUMMARY) != 0) == summary)
        return;
    if (summary) {
        if (!m_preservedSchedule)
            m_preservedSchedule = std::make_unique<CTaskDataPreservedSchedule>();
        // Has to come before the two writes below, which replace the constraint being saved. The
        // object is kept after a restore and filled again the next time.
        m_preservedSchedule->Save(*this);
        SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(constraintType) & 0xFFu);
        SetDate(FID_CONSTRAINT_DATE, DateValue::Empty());
    } else if (m_preservedSchedule) {
        // Without a saved schedule, for instance in a new copy of a summary task, this branch is
        // skipped and the task keeps its present duration and constraint.
        SetDuration(FID_DURATION, m_preservedSchedule->m_duration);
        SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(m_preservedSchedule->m_constraintType));
        SetDate(FID_CONSTRAINT_DATE, m_preservedSchedule->m_constraintDate);
    }
    // Goes through SetFlag so that a list holding the record learns of the change.
    SetFlag(FID_SUMMARY, summary ? 1 : 0);
}

void CTaskData::UpdateNotesIndicator()
{
    // The first answer stands: later edits of the notes do not alter it until a reset or a copy
    // replaces the state.
    if (m_notesState != 0)
        return;
    m_notesState = GetText(FID_NOTES).empty() ? 2u : 1u;
}

int CTaskData::FirstSetFlagNumber() const
{
    // Two loops, because the ids are taken as consecutive within each group of ten but not from
    // Flag10 to Flag11. With Flag3 and Flag12 both set the answer is 3.
    for (int n = 0; n < 10; ++n)
        if (GetFlag(FID_FLAG1 + n))
            return n + 1;
    for (int n = 0; n < 10; ++n)
        if (GetFlag(FID_FLAG11 + n))
            return n + 11;
    return 0;
}

void CTaskData::UpdateStyleKey(int level, int progressField)
{
    const bool summary = GetFlag(FID_SUMMARY) != 0;
    const bool milestone = GetFlag(FID_MILESTONE) != 0;
    const bool critical = GetFlag(FID_CRITICAL) != 0;

    // An external task is 6 whatever else it is. Otherwise task, milestone and summary are 0, 1
    // and 2 when critical and 3 higher when not; a summary that is also a milestone counts as a
    // summary.
    int criticalCategory;
    if (GetFlag(FID_EXTERNAL_TASK))
        criticalCategory = 6;
    else if (summary)
        criticalCategory = critical ? 2 : 5;
    else if (milestone)
        criticalCategory = critical ? 1 : 4;
    else
        criticalCategory = critical ? 0 : 3;

    const int flagNumber = FirstSetFlagNumber();
    TV_CHECK(flagNumber >= 0 && flagNumber <= 20);
    // Flag n gives 8 + n, so 9 to 28, which fits the five bits. With no flag set, a summary gets 8
    // and any other task 7.
    const int flagCategory = flagNumber > 0 ? 8 + flagNumber : (summary ? 8 : 7);

    const int progress = GetPercent(progressField);
    const bool started = progress > 0;
    const bool complete = progress == 100;
    // The kinds are ordered task, milestone, summary: 29 to 31 not started, 32 and 33 under way,
    // 34 to 36 complete. A milestone has no state in between, so one at 40 percent already gets
    // 35.
    int progressCategory;
    if (summary)
        progressCategory = !started ? 31 : (complete ? 36 : 33);
    else if (milestone)
        progressCategory = !started ? 30 : 35;
    else
        progressCategory = !started ? 29 : (complete ? 34 : 32);

    // Levels deeper than 20 share the indices of level 20, which keeps the largest at 77, within
    // seven bits. Each level has a pair, the summary one below the ordinary task: level 3 gives 42
    // and 43.
    const int cappedLevel = std::min(level, 20);
    int levelCategory = 2 * cappedLevel + 37;
    if (summary)
        --levelCategory;
    // Raises level 0 by one, so its summary gets 37 instead of 36.
    if (cappedLevel == 0)
        ++levelCategory;

    m_styleKey = PackStyleKey(criticalCategory, flagCategory, progressCategory, levelCategory, summary);
}

int CTaskData::GetStyleCategory(int policy) const
{
    // The shifts and masks must match PackStyleKey. The answer reflects the last UpdateStyleKey or
    // SetStyleKey, not flags changed since.
    switch (policy) {
    case SP_CRITICAL_PATH:
        return static_cast<int>((m_styleKey >> 24) & 0x7u);
    case SP_FLAGS:
        return static_cast<int>((m_styleKey >> 16) & 0x1Fu);
    case SP_PROGRESS:
        return static_cast<int>((m_styleKey >> 8) & 0x3Fu);
    case SP_OUTLINE_LEVEL:
        return static_cast<int>(m_styleKey & 0x7Fu);
    default:
        TV_CHECK(false);
        return 0;
    }
}

void CTaskData::GetStyleCategoryInfo(int policy, int& category, bool& notSummary, bool& started, bool& completed) const
{
    category = GetStyleCategory(policy);
    notSummary = (m_styleKey & kStyleKeySummaryBit) == 0;
    const int progress = GetStyleCategory(SP_PROGRESS);
    // These are the progress indices that UpdateStyleKey gives out, so the two must change
    // together. The key has to be computed first: a cleared key holds progress 0, which is in
    // neither list.
    started = progress != 29 && progress != 30 && progress != 31;
    completed = progress == 34 || progress == 35 || progress == 36;
}

// ---- Comparison and sorting ------------------------------------------------------------------

STrailingDigits SplitTrailingDigits(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9')
        --end;
    // Covers the empty text as well. Texts made of digits alone are therefore ordered as text, and
    // a sort puts "10" before "9".
    if (end == 0)
        return {text, 0};
    // "Task 12" gives the head "Task " and the number 12. The head is a view into the argument, so
    // it must not outlive that text.
    STrailingDigits result{text.substr(0, end), 0};
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = end; i < text.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // The division tests for overflow before multiplying. Once the largest value is reached,
        // every further digit keeps it there, so very long numbers tie. Leading zeros do not
        // count: "A007" and "A7" compare equal.
        result.number = result.number > (kMax - digit) / 10 ? kMax : result.number * 10 + digit;
    }
    return result;
}

namespace {

int CompareTexts(std::string_view a, std::string_view b)
{
    const STrailingDigits splitA = SplitTrailingDigits(a);
    const STrailingDigits splitB = SplitTrailingDigits(b);
    // The number decides when the heads match, which puts "Task 9" before "Task 10".
    const int heads = CompareNoCase(splitA.head, splitB.head);
    if (heads != 0)
        return heads < 0 ? -1 : 1;
    return Sign(splitA.number, splitB.number);
}

int CompareDates(const DateValue& a, const DateValue& b)
{
    // An empty date comes after any other and equals another empty one. This is settled before
    // validity, so empty dates also follow invalid ones.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() == b.IsEmpty() ? 0 : (a.IsEmpty() ? 1 : -1);
    // An invalid date ties with every date that is not empty, so equality here does not carry over
    // from one pair to the next: two different dates can both equal the same invalid one.
    if (!a.IsValid() || !b.IsValid())
        return 0;
    return Sign(a.m_dt, b.m_dt);
}

std::int64_t IntegerValue(int fieldId, const CTaskData& task)
{
    // The unique id is a key whose top bits hold the subproject number.
    if (fieldId == FID_UNIQUE_ID)
        return task.UniqueId();
    return task.GetInteger(fieldId);
}

} // namespace

int CompareTaskField(int fieldId, const CTaskData& first, const CTaskData& second)
{
    switch (FieldValueType(fieldId)) {
    case FT_TEXT:
        return CompareTexts(first.GetText(fieldId), second.GetText(fieldId));
    case FT_FLAG:
        return Sign(first.GetFlag(fieldId), second.GetFlag(fieldId));
    case FT_DATE: {
        DateValue a, b;
        a = first.GetDate(fieldId);
        b = second.GetDate(fieldId);
        return CompareDates(a, b);
    }
    case FT_DURATION:
        return Sign(DurationAmount(first.GetDuration(fieldId)), DurationAmount(second.GetDuration(fieldId)));
    case FT_WORK:
        return Sign(DurationAmount(first.GetWork(fieldId)), DurationAmount(second.GetWork(fieldId)));
    case FT_COST: {
        CostValue a, b;
        a = first.GetCost(fieldId);
        b = second.GetCost(fieldId);
        return CompareCostValues(a, b);
    }
    case FT_INTEGER:
        return Sign(IntegerValue(fieldId, first), IntegerValue(fieldId, second));
    case FT_ENUM:
        return Sign(first.GetEnum(fieldId), second.GetEnum(fieldId));
    case FT_PERCENT:
        return Sign(first.GetPercent(fieldId), second.GetPercent(fieldId));
    case FT_NUMBER:
        return Sign(first.GetNumber(fieldId), second.GetNumber(fieldId));
    case FT_RESOURCE_LIST: {
        // Without the records' resource list the stored assignment texts decide.
        const int order = CompareNoCase(first.Assignments(), second.Assignments());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    default:
        TV_CHECK(false);
        return 0;
    }
}

namespace {

// A text key as the text comparison reads it, made once per task: the head before the trailing
// digits folded to simple lower case (as UTF-8, whose byte order is the order of the
// characters; a malformed byte becomes U+FFFD, as the comparison reads it) and the number.
struct STextSortKey {
    std::string head;
    std::uint64_t number = 0;
};

STextSortKey MakeTextSortKey(std::string_view text)
{
    const STrailingDigits split = SplitTrailingDigits(text);
    STextSortKey key;
    key.number = split.number;
    key.head.reserve(split.head.size());
    // Utf8Decode moves pos past the character it reads, which is why the loop has no step of its
    // own. The key must order texts as CompareTexts does, so a change to one needs the same change
    // in the other.
    for (std::size_t pos = 0; pos < split.head.size();)
        Utf8Append(key.head, SimpleLowerCase(Utf8Decode(split.head, pos)));
    return key;
}

int CompareTextSortKeys(const STextSortKey& a, const STextSortKey& b)
{
    // string::compare treats bytes as unsigned, which the byte order of UTF-8 depends on: other
    // characters then come after the ASCII ones.
    const int heads = a.head.compare(b.head);
    if (heads != 0)
        return heads < 0 ? -1 : 1;
    return Sign(a.number, b.number);
}

} // namespace

void SortTaskRecords(std::vector<CTaskData*>& tasks, const CProjectRecords* records, int field1,
                     bool descending1, int field2, bool descending2, int field3, bool descending3)
{
    // The comparison below takes an empty key list to mean that no keys were prepared, which holds
    // just because there is at least one task from here on.
    if (tasks.empty())
        return;
    const int fields[3] = {field1, field2, field3};
    const bool descending[3] = {descending1, descending2, descending3};
    const std::size_t count = tasks.size();
    // Keys that cost most to compare are made once per task, by the task's place in the list:
    // text keys split and folded, and resource-list keys as the names, initials or groups
    // shown (with the records' resource list), ordered ignoring case.
    std::vector<STextSortKey> textKeys[3];
    std::vector<std::string> shown[3];
    for (int k = 0; k < 3; ++k) {
        // The first Blank ends the keys, even if a real field follows it; the comparison stops at
        // the same place.
        if (fields[k] == FID_BLANK)
            break;
        const int type = FieldValueType(fields[k]);
        if (type == FT_TEXT) {
            textKeys[k].reserve(count);
            for (const CTaskData* task : tasks)
                textKeys[k].push_back(MakeTextSortKey(task->GetText(fields[k])));
        } else if (type == FT_RESOURCE_LIST && records) {
            shown[k].reserve(count);
            for (const CTaskData* task : tasks)
                shown[k].push_back(records->Fields().GetResourceListField(task, fields[k]));
        }
    }
    // Positions are sorted instead of the pointers, because the prepared keys are found by a
    // task's place in the original list. The list must therefore stay unchanged until the sort is
    // over.
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<std::uint32_t>(i);
    auto compare = [&](std::uint32_t a, std::uint32_t b) {
        for (int k = 0; k < 3; ++k) {
            if (fields[k] == FID_BLANK)
                return false;
            int result = 0;
            if (!textKeys[k].empty())
                result = CompareTextSortKeys(textKeys[k][a], textKeys[k][b]);
            else if (!shown[k].empty())
                result = Sign(CompareNoCase(shown[k][a], shown[k][b]), 0);
            else
                result = CompareTaskField(fields[k], *tasks[a], *tasks[b]);
            // Turns round the whole result, so empty dates come first in a descending sort.
            if (descending[k])
                result = -result;
            if (result != 0)
                return result < 0;
        }
        // Tasks equal in every key must answer false both ways round, as a sort comparison has to.
        return false;
    };
    // A date with status invalid equals every other date, so the order is not a strict weak
    // ordering; a merge sort stays within the array whatever the comparisons answer.
    std::stable_sort(order.begin(), order.end(), compare);
    // The result is built apart and swapped in last, so if memory runs out anywhere above, the
    // caller's list still has its old order. The records themselves do not move.
    std::vector<CTaskData*> sorted(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted[i] = tasks[order[i]];
    tasks.swap(sorted);
}
