#pragma once

#include "values/TaskKey.h"

#include <cstdint>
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
//   The view styles of the document keep the copied tasks' per-task formats for a paste; those
//   of the open documents are emptied first.
std::string RenderTasksData(CProjectDocument& document, const std::vector<CProjectDocument*>& openDocuments,
                            const std::vector<int>& tasks);
// Empties the copied formats of every view style of every open document, then copies those
// of the keys under their places within the copied text (the ID offsets).
void CopyTaskOverrides(CProjectDocument& document, const std::vector<CProjectDocument*>& openDocuments,
                       const std::vector<TaskKey>& keys, const std::vector<std::int32_t>& offsets);
