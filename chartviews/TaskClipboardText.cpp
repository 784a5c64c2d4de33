/*
 * Turns selected tasks into the clipboard's text forms and stores their per-task formats for a
 * later paste. The two short forms go through WriteFields with a fixed field list; RenderTasksData
 * writes the full form and then calls CopyTaskOverrides with the same keys and offsets, so text
 * and formats describe the same tasks. All three forms come from the records' WriteTasksText and
 * lose their closing zero bytes before they are returned.
 */
#include "chartviews/TaskClipboardText.h"

#include "document/OpenProjectDocuments.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/ViewManager.h"
#include "fielddefs/FieldSet.h"
#include "records/FieldChoices.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"

#include <sstream>

namespace {

std::string WithoutClosingZero(std::string text)
{
    // Removes every zero byte at the end, however many there are; those inside the text stay.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

std::string WriteFields(CProjectDocument& document, const std::vector<int>& tasks,
                        const std::vector<std::pair<int, unsigned>>& fields, char32_t separator, bool heading)
{
    // No tasks means no text at all, not even the heading line.
    if (tasks.empty())
        return {};
    CFieldSet set;
    for (const auto& [field, format] : fields)
        set.FindField(field, format, "", false);
    std::ostringstream out;
    document.GetRecords().WriteTasksText(set, out, tasks, separator, heading, false, false, nullptr, nullptr);
    return WithoutClosingZero(out.str());
}

} // namespace

std::string WriteTasksIdLevelNameText(CProjectDocument& document, const std::vector<int>& tasks)
{
    return WriteFields(document, tasks, {{FID_ID, 1063}, {FID_OUTLINE_LEVEL, 1063}, {FID_NAME, 1063}}, U',', true);
}

std::string WriteTasksOutlineText(CProjectDocument& document, const std::vector<int>& tasks)
{
    return WriteFields(document, tasks, {{FID_OUTLINE_LEVEL, 1}, {FID_NAME, 0}}, U'\t', false);
}

void CopyTaskOverrides(CProjectDocument& document, const std::vector<CProjectDocument*>& openDocuments,
                       const std::vector<TaskKey>& keys, const std::vector<std::int32_t>& offsets)
{
    // This comes before the test of the keys, so a copy without keys still drops the formats of an
    // earlier copy.
    FreeCopiedOverridesOfOpenDocuments(openDocuments);
    CViewManager& views = document.GetViewManager();
    if (keys.empty() || !TV_CHECK_IN("ProjectDocument", keys.size() == offsets.size()))
        return;
    // The copied tasks' formats go under their places within the copied text; a paste adds
    // the first pasted task's key.
    const std::vector<TaskKey> positions(offsets.begin(), offsets.end());
    views.CopyOverridesToBuffer(keys, positions);
}

std::string RenderTasksData(CProjectDocument& document, const std::vector<CProjectDocument*>& openDocuments,
                            const std::vector<int>& tasks)
{
    // Returning here leaves formats copied earlier in place, since CopyTaskOverrides isn't
    // reached.
    if (tasks.empty())
        return {};
    CProjectRecords& records = document.GetRecords();
    CFieldSet fields;
    FillTaskFieldList(fields);
    std::vector<std::int32_t> offsets;
    std::vector<TaskKey> keys;
    // Fills offsets and keys side by side, an entry in one belonging to the same index in the
    // other; CopyTaskOverrides checks that their sizes agree.
    records.CollectSubtreeKeys(offsets, tasks, keys);
    std::vector<std::int32_t> numbers;
    numbers.reserve(offsets.size());
    // The numbers in the text count from one above the offsets, so offset 0 is written as 1. The
    // formats are stored under the offsets themselves, so the two must not be mixed up.
    for (std::int32_t offset : offsets)
        numbers.push_back(offset + 1);
    std::ostringstream out;
    records.WriteTasksText(fields, out, tasks, U'\t', true, true, true, &keys, &numbers);
    document.BroadcastUpdate(HINT_COMMIT_EDIT);
    CopyTaskOverrides(document, openDocuments, keys, offsets);
    return WithoutClosingZero(out.str());
}
