#pragma once

#include <string>

class CProjectRecords;

// The 12-character project code that a document carries as "projUID": the four viewer
// permissions and a check over the project's summary texts. Only the permissions are read back;
// the code grants nothing by itself (the permissions are advice to viewers, not protection).
constexpr std::size_t kProjectCodeLength = 12;

// The code for the records as they stand now.
std::string MakeProjectCode(const CProjectRecords& records);
// Takes the four permissions from a code of exactly 12 characters; false, permissions left as
// they are, for any other text.
bool ApplyProjectCode(CProjectRecords& records, const std::string& code);
