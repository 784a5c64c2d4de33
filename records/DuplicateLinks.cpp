/*
 * Builds one warning line that names both tasks by their keys, predecessor first, and passes it to
 * the log; dropping the link is the caller's work.
 */
#include "records/DuplicateLinks.h"

#include "platform/LogTarget.h"
#include "values/LogStream.h"

#include <string>

void LogDroppedDuplicateLink(TaskKey predecessor, TaskKey successor)
{
    tvplatform::LogLine(LOG_WARNING, "The link from task " + std::to_string(predecessor) + " to task " +
                                         std::to_string(successor) +
                                         " (Unique IDs) repeats an earlier one between the same tasks; dropped.");
}
