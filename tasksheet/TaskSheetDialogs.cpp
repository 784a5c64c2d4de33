/*
 * Hands out one shared dialogs object that answers cancelled to each request.
 */
#include "tasksheet/TaskSheetDialogs.h"

ITaskSheetDialogs& ITaskSheetDialogs::Cancelled()
{
    // Built on first use and shared by each later caller.
    static ITaskSheetDialogs cancelled;
    return cancelled;
}
