/*
 * Keeps the attribute names of a task in fixed tables, one per value type, and turns a document
 * name back into a field id. The arrays are private to this unit; other code reaches them through
 * the spans defined after them. The look-up does not use these tables: it builds its own map from
 * the field catalogue on the first call and keeps it for later calls. A name added to a table is
 * therefore known to FieldIdFromXmlName only if the catalogue has it too.
 */
#include "records/ProjXmlNames.h"

#include "values/ProjectLocale.h"

#include <string>
#include <unordered_map>

namespace projxml {

namespace {

// Moving an entry in this table or the ones below moves the attribute in the written document,
// because the tables are emitted in their own order.
constexpr const char* kPercents[] = {"PercentComplete", "PercentWorkComplete", "PhysicalPercentComplete", "SVPercent",
                                     "CVPercent"};
constexpr const char* kTexts[] = {
    "Name", "ResourceNames", "Contact", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "HyperlinkHref",
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12",
    "Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Text22", "Text23",
    "Text24", "Text25", "Text26", "Text27", "Text28", "Text29", "Text30", "OutlineCode1", "OutlineCode2",
    "OutlineCode3", "OutlineCode4", "OutlineCode5", "OutlineCode6", "OutlineCode7", "OutlineCode8", "OutlineCode9",
    "OutlineCode10", "Notes", "Status"};
constexpr const char* kWorks[] = {"Work", "BaselineWork", "ActualWork", "WorkVariance", "RemainingWork",
                                  "OvertimeWork", "ActualOvertimeWork", "RemainingOvertimeWork", "RegularWork"};
constexpr const char* kDurations[] = {
    "Delay", "FreeSlack", "TotalSlack", "BaselineDuration", "ActualDuration", "Duration", "DurationVariance",
    "RemainingDuration", "StartVariance", "FinishVariance", "Duration1", "Duration2", "Duration3", "Duration4",
    "Duration5", "Duration6", "Duration7", "Duration8", "Duration9", "Duration10", "AssignmentDelay"};
// SV and CV are amounts and belong here, while SVPercent and CVPercent stand among the
// percentages; the table a name is in decides how its value is written.
constexpr const char* kCosts[] = {"Cost", "BaselineCost", "ActualCost", "FixedCost", "CostVariance",
                                  "RemainingCost", "BCWP", "BCWS", "SV", "CV", "ACWP", "OvertimeCost",
                                  "ActualOvertimeCost", "RemainingOvertimeCost", "Cost1", "Cost2", "Cost3", "Cost4",
                                  "Cost5", "Cost6", "Cost7", "Cost8", "Cost9", "Cost10"};
// Start1 to Finish10 are dates, but StartVariance and FinishVariance are lengths of time and stand
// with the durations.
constexpr const char* kDates[] = {
    "ConstraintDate", "Start", "Finish", "EarlyStart", "EarlyFinish", "LateStart", "LateFinish", "ActualStart",
    "ActualFinish", "BaselineStart", "BaselineFinish", "Created", "Resume", "Stop", "ResumeNoEarlierThan",
    "PreleveledStart", "PreleveledFinish", "Start1", "Start2", "Start3", "Start4", "Start5", "Start6", "Start7",
    "Start8", "Start9", "Start10", "Finish1", "Finish2", "Finish3", "Finish4", "Finish5", "Finish6", "Finish7",
    "Finish8", "Finish9", "Finish10", "Date1", "Date2", "Date3", "Date4", "Date5", "Date6", "Date7", "Date8",
    "Date9", "Date10", "Deadline"};
constexpr const char* kFlags[] = {
    "Critical", "Milestone", "Marked", "Rollup", "LinkedFields", "HideBar", "Confirmed", "UpdateNeeded", "Recurring",
    "EffortDriven", "Assignment", "Overallocated", "ExternalTask", "SubprojectReadOnly", "ResponsePending",
    "TeamStatusPending", "LevelingCanSplit", "LevelAssignments", "Flag1", "Flag2", "Flag3", "Flag4", "Flag5",
    "Flag6", "Flag7", "Flag8", "Flag9", "Flag10", "Flag11", "Flag12", "Flag13", "Flag14", "Flag15", "Flag16",
    "Flag17", "Flag18", "Flag19", "Flag20", "Summary"};
constexpr const char* kNumbers[] = {"Number1", "Number2", "Number3", "Number4", "Number5", "Number6", "Number7",
                                    "Number8", "Number9", "Number10", "Number11", "Number12", "Number13", "Number14",
                                    "Number15", "Number16", "Number17", "Number18", "Number19", "Number20"};
constexpr const char* kEnums[] = {"ConstraintType", "Priority", "Type", "FixedCostAccrual", "WorkContour",
                                  "CostRateTable"};

} // namespace

// A const at namespace scope is local to its unit by default; the extern declarations in the
// header give these spans external linkage, so that include has to stay. Each span takes its
// length from its array, so a new entry needs no count changed.
const std::span<const char* const> kPercentAttributes{kPercents};
const std::span<const char* const> kTextAttributes{kTexts};
const std::span<const char* const> kWorkAttributes{kWorks};
const std::span<const char* const> kDurationAttributes{kDurations};
const std::span<const char* const> kCostAttributes{kCosts};
const std::span<const char* const> kDateAttributes{kDates};
const std::span<const char* const> kFlagAttributes{kFlags};
const std::span<const char* const> kNumberAttributes{kNumbers};
const std::span<const char* const> kEnumAttributes{kEnums};

// The match is exact, including case. Ids start at 0, so a caller has to test the result against
// -1 or for a negative value, not for zero.
int FieldIdFromXmlName(std::string_view name)
{
    // Built once, on the first call; the language makes other threads wait until that
    // initialisation is done, and afterwards the map is only read.
    static const std::unordered_map<std::string_view, int> ids = [] {
        // The keys are views and not copies, so the catalogue's name texts must stay in place for
        // as long as the program looks names up.
        std::unordered_map<std::string_view, int> map;
        // Ascending order matters because emplace leaves an existing key alone: if ids 5 and 9
        // shared a name, 5 would stay. Assigning with map[name] = id would let 9 win.
        for (int id = 0; id < kFieldCount; ++id)
            map.emplace(kFieldCatalogue[id].xmlName, id); // the first (lowest) id keeps the name
        return map;
    }();
    const auto found = ids.find(name);
    return found == ids.end() ? -1 : found->second;
}

} // namespace projxml
