#include "netlayout/NetworkEditLayout.h"

#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkViewStyle.h"

#include <string>
#include <unordered_map>

bool TakeLaneNames(CNetworkViewStyle& style, const CChartDocument& document, const std::vector<TaskKey>& keys)
{
    if (!style.m_groupStyle.m_show || style.m_groupStyle.m_groupby != 0 || style.m_groups.empty() || keys.empty())
        return false;
    const CProjectRecords& records = document.GetRecords();
    std::unordered_map<int, CGroup*> groups;
    for (auto it = style.m_groups.rbegin(); it != style.m_groups.rend(); ++it)
        groups[(*it)->id] = it->get();
    bool renamed = false;
    for (const TaskKey key : keys) {
        const auto group = groups.find(static_cast<int>(key));
        const int row = group != groups.end() ? records.FindRowOfTaskKey(key) : -1;
        if (row < 0)
            continue;
        std::string name = records.GetRowFieldText(row, FID_NAME, 0);
        if (name != group->second->name) {
            group->second->name = std::move(name);
            renamed = true;
        }
    }
    return renamed;
}
