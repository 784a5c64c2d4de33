#include "records/ProjectRecords.h"

#include "records/values/ProjectLocale.h"

// Code fields get their checks with their value lists; until then every text is accepted.
bool CProjectRecords::ValidateWBSCodeEdit(int, int, const std::string&) const { return true; }

// The code for a new row comes with the code values of edits and rows; until then a row gives
// the code it shows.
std::string CProjectRecords::GetRowCodeText(int row, int field, int) const { return GetRowFieldText(row, field, 0); }
