/*
 * Supplies one shared dialog object whose inherited answers all cancel.
 */
#include "tasksheet/TaskSheetEditDialogs.h"

ITaskSheetEditDialogs& ITaskSheetEditDialogs::Cancelled()
{
    static ITaskSheetEditDialogs cancelled;
    return cancelled;
}
