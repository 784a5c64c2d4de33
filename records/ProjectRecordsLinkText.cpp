/*
 * Adding links from pasted text always answers false and changes nothing.
 */
#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

bool CProjectRecords::AddLinksFromPastedText(int, const std::string&, const std::vector<std::int32_t>&, int)
{
    return false;
}
