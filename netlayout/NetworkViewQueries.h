#pragma once

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"
#include "viewstyles/GroupStyle.h"
#include "viewstyles/NetworkGroup.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The small queries the network view and its layout share.

// The style of the current view; a current view of another kind writes the assertion line, in
// the name of the asking source, and gives null.
inline CNetworkViewStyle* GetNetworkStyle(const CViewManager& views, int projectKind,
                                          const char* source = "NetworkView")
{
    CBaseViewStyle* style = views.GetViewStyle(views.GetCurrentViewName(), projectKind);
    auto* network = dynamic_cast<CNetworkViewStyle*>(style);
    TV_CHECK_IN(source, style == nullptr || network != nullptr);
    return network;
}

// The task a row shows, a repeated task's row taken as its task.
inline TaskKey GetRowRealTaskKey(const CProjectRecords& records, int row)
{
    return records.GetRealTaskKey(records.GetRowTaskKey(row));
}

// The chart item a row's box is (its chart data).
inline std::uint32_t GetRowChartData(const CProjectRecords& records, int row) { return records.GetRowData(row); }

// Swim lanes of the outline are shown.
inline bool ShowsOutlineGroups(const CGroupStyle& groups) { return groups.m_show && groups.m_groupby == 0; }

// Swim lanes of fields are shown and one of their fields is a resource list: a task then
// stands in the lane of each of its resources.
inline bool RepeatsTasksInLanes(const CGroupStyle& groups)
{
    if (!groups.m_show || groups.m_groupby != 1)
        return false;
    for (const int field : groups.m_fields)
        if (FieldValueType(field) == FT_RESOURCE_LIST)
            return true;
    return false;
}

// A group's header box is drawn: it has a header, the user did not hide it and the layout did
// not find it empty.
inline bool ShowsHeaderBox(const CGroup& group) { return group.hdr && !group.hide && !group.empty; }

inline void SetGroupName(CGroup& group, std::string_view text) { group.name.assign(text); }

// The field edits a drop of tasks collects for its undo action: four lists kept in step.
struct SFieldEdits
{
    std::vector<TaskKey> keys;
    std::vector<int> fields;
    std::vector<std::string> before;
    std::vector<std::string> after;

    void Append(TaskKey key, int field, std::string oldText, std::string newText)
    {
        keys.push_back(key);
        fields.push_back(field);
        before.push_back(std::move(oldText));
        after.push_back(std::move(newText));
    }
    std::size_t Count() const { return keys.size(); }
};
