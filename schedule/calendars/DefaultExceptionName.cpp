/*
 * Returns string literals, which the caller must not free.
 */
#include "schedule/calendars/DefaultExceptionName.h"

const char* DefaultExceptionName(bool hasPeriods)
{
    return hasPeriods ? "Non-standard hours" : "Non-working";
}
