#pragma once

#include <string>
#include <vector>

class CProjectDocument;

// The texts Copy puts on the clipboard for a chart's selected tasks (full-list task indexes),
// each task with its subtree, without the writer's closing zero byte:
// - the comma-separated form ("Csv"): ID, OutlineLevel and Name with a header line;
std::string WriteTasksIdLevelNameText(CProjectDocument& document, const std::vector<int>& tasks);
// - the plain text: OutlineLevel and Name separated by a tab, no header line;
std::string WriteTasksOutlineText(CProjectDocument& document, const std::vector<int>& tasks);
// - "Task Data": every field of task text in neutral forms, links named by their number within
//   the copied text.
std::string RenderTasksData(CProjectDocument& document, const std::vector<int>& tasks);
