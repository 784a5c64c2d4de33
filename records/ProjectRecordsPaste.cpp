/*
 * Turns delimited text with a heading line into new tasks at a chosen place in the outline. The
 * heading fixes which column feeds which field; a first pass then creates one task per line and
 * fills its fields, and a second pass adds links, because a predecessor may stand further down in
 * the text. Last, the tasks behind the pasted block get their IDs shifted, and summary flags and
 * rollups are brought up to date. Text in the program's own format is read under fixed number,
 * currency and separator settings.
 */
#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "records/SavedDisplayFormats.h"
#include "records/StructureEdits.h"
#include "records/TaskTextHeading.h"
#include "records/TextPieces.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Switches the records to the fixed formats of the program's own clipboard text while it lives.
class CNeutralFormats
{
public:
    // The member is built before the body runs, so it sees the user's formats before they are
    // overwritten. With active false the body changes nothing.
    CNeutralFormats(CProjectRecords& records, bool active)
        : m_saved(records, active, CSavedDisplayFormats::ResourceSeparator::Restore)
    {
        if (!active)
            return;
        CCurrencyType& currency = records.Settings().DisplayCurrency();
        currency.digits = 4;
        currency.positiveOrder = 0;
        currency.negativeOrder = 1;
        currency.symbol.clear();
        currency.decimalSeparator = ".";
        currency.thousandsSeparator.clear();
        currency.negativeSign = "-";
        records.Settings().DisplayNumbers().SetDefaults();
        records.Settings().SetDisplayListSeparator(U'\x07');
        records.Resources().SetDisplaySeparator(U'\x07');
    }

private:
    CSavedDisplayFormats m_saved;
};

// Columns whose text is not stored as a field of its own when pasted.
bool IsPasteRoleField(int field, bool generatingCodes)
{
    // The paste reads ID, outline level, resource names, initials and Predecessors separately. The
    // other columns listed here are dropped: new tasks take fresh unique IDs, and only
    // Predecessors builds links.
    switch (field) {
    case FID_ID:
    case FID_UNIQUE_ID:
    case FID_OUTLINE_LEVEL:
    case FID_RESOURCE_NAMES:
    case FID_RESOURCE_INITIALS:
    case FID_RESOURCE_GROUP:
    case FID_PREDECESSORS:
    case FID_SUCCESSORS:
    case FID_UNIQUE_ID_PREDECESSORS:
    case FID_UNIQUE_ID_SUCCESSORS: return true;
    case FID_WBS: return generatingCodes;
    default: return false;
    }
}

} // namespace

std::int64_t CProjectRecords::PasteTasks(const std::string& text, int position, int referenceIndex, int idOffset,
                                         bool neutral)
{
    if (position == IP_FIRST_CHILD)
        ExpandTaskState(GetTaskUidAt(referenceIndex));
    std::vector<int> fields;
    if (!ReadTaskTextHeading(*this, text, fields))
        return -1;
    const int columns = static_cast<int>(fields.size());
    // Each line and each cell is read once: a paste of many long lines stays linear.
    const std::vector<std::string_view> textLines = SplitPieces(text, '\n');
    const int lines = CountTextLines(text);
    CNeutralFormats formats(*this, neutral);
    const auto columnOf = [&fields](int field) {
        const auto it = std::find(fields.begin(), fields.end(), field);
        return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
    };
    const int idColumn = columnOf(FID_ID);
    const int levelColumn = columnOf(FID_OUTLINE_LEVEL);
    int namesColumn = columnOf(FID_RESOURCE_NAMES);
    const int predecessorsColumn = columnOf(FID_PREDECESSORS);
    int initialsColumn = columnOf(FID_RESOURCE_INITIALS);
    // Under a resource grouping both columns are ignored altogether, as the general field loop
    // skips them too.
    if (Rows().HasWorkingSetRows() && IsGroupedByResourceField())
        namesColumn = initialsColumn = -1;

    // The cells of a line (separators outside quotes made tabs, quotes removed); a column the
    // line does not reach is empty.
    std::string line;
    // These views point into line, so they go stale at the next readLine; cell hands out copies,
    // which stay good.
    std::vector<std::string_view> cells;
    const auto readLine = [&](int k) {
        line.assign(textLines[static_cast<std::size_t>(k)]);
        ReplaceCharOutsideQuotes(line, U'\t', U'"');
        cells = SplitPieces(line, '\t');
    };
    const auto cell = [&cells](int column) {
        return column >= 0 && static_cast<std::size_t>(column) < cells.size()
                   ? std::string(cells[static_cast<std::size_t>(column)])
                   : std::string();
    };
    readLine(1);
    const int firstLevel = levelColumn >= 0 ? std::atoi(cell(levelColumn).c_str()) : 0;

    // Read before any pasted task takes an ID, so the caller gets the point where the new unique
    // IDs begin.
    const std::int64_t result = TaskList().GetNextUniqueId();
    if (!TV_CHECK(position != IP_ABOVE))
        position = IP_BEFORE;
    int insertIndex = 0;
    int baseLevel = 1;
    int parentIndex = -1;
    GetInsertPlace(referenceIndex, position, insertIndex, baseLevel, parentIndex);
    // With a first pasted level of 3 and a base level of 2 the delta is -1, so a line at level 4
    // goes in at 3 and the block keeps its shape.
    const int levelDelta = baseLevel - firstLevel;
    // Becomes -1 when the block goes in at the very front, and the ID count then starts from 0.
    const int before = std::min(insertIndex, TaskList().GetTaskCount()) - 1;
    // Pasted line k gets ID base + k - 1, whatever its ID column says, so that IDs stay
    // consecutive; the ID column only names the rows for the Predecessors pass.
    const std::int32_t idBase = (before >= 0 ? TaskList().Tasks()[before]->Id() : 0) + idOffset + 1;

    const int count = lines - 1;
    const int firstIndex = insertIndex;
    std::vector<std::int32_t> sourceIds;
    std::vector<std::string> predecessorTexts;
    for (int k = 1; k <= count; ++k) {
        readLine(k);
        // Without an ID column, a line's position in the text serves as the number that
        // predecessors refer to.
        sourceIds.push_back(idColumn >= 0 ? std::atoi(cell(idColumn).c_str()) : k);
        const int sourceLevel = levelColumn >= 0 ? std::atoi(cell(levelColumn).c_str()) : 0;
        const int index = insertIndex + k - 1;
        AddNewTask(TaskList().TakeNextUniqueId(), index, idBase + k - 1, sourceLevel + levelDelta);
        TaskLines().SetCurrentLineTask(-1);
        LoadTaskLine(index);
        TaskLines().File().SetCurrentLine(std::string());

        if (namesColumn >= 0) {
            // Unknown names become resources of the project, with the pasted initials.
            const std::string initials = initialsColumn >= 0 ? cell(initialsColumn) : std::string();
            std::string assignments;
            Resources().ParseResourceNamesAddingNew(cell(namesColumn),
                                                    initialsColumn >= 0 ? &initials : nullptr, assignments,
                                                    Settings().DisplayNumbers(), Settings().GetDisplayListSeparator());
            if (!assignments.empty())
                SetTaskAssignments(index, assignments);
        }
        for (int c = 0; c < columns; ++c) {
            const int field = fields[static_cast<std::size_t>(c)];
            if (field >= 0 && IsPasteRoleField(field, Settings().IsGeneratingWBSCodes()))
                continue;
            std::string value = cell(c);
            if (field == FID_NOTES) {
                std::string notes;
                // A newline ends a task line, so line breaks inside notes travel as vertical tabs
                // and are turned back here.
                for (char ch : value) {
                    if (ch == '\v')
                        notes += "\r\n";
                    else
                        notes += ch;
                }
                value = std::move(notes);
            }
            TV_CHECK(field >= 0 && SetTaskFieldFromText(index, field, value, true) != FTR_REFUSED);
        }
        // Added for each line, with empty text when the column is missing, so the index matches
        // the task's place in the block.
        predecessorTexts.push_back(cell(predecessorsColumn));
    }

    if (predecessorsColumn >= 0) {
        for (int k = 0; k < count; ++k) {
            const std::string& predecessors = predecessorTexts[static_cast<std::size_t>(k)];
            if (predecessors.empty())
                continue;
            LoadTaskLine(firstIndex + k);
            AddLinksFromPastedText(firstIndex + k, predecessors, sourceIds, firstIndex);
        }
    }

    // With three lines pasted behind ID 5 and no offset, the new tasks hold 6 to 8 and the old 6
    // becomes 9. Tasks with subproject bits in their unique ID keep their IDs.
    for (int k = firstIndex + count; k < TaskList().GetTaskCount(); ++k) {
        if ((TaskList().Tasks()[k]->UniqueId() & kSubprojectMask) == 0)
            TaskList().Tasks()[k]->SetId(TaskList().Tasks()[k]->Id() + (count + idOffset));
    }
    RecomputeSummaryFlags();
    Rollups().RecalculateRollups();
    TaskList().MarkEdited();
    return result;
}
