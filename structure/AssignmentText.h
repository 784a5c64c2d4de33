#pragma once

#include <string>
#include <vector>

// A task's resources as stored: entries separated by the assignment separator, each the decimal
// unique ID of a resource, optionally followed directly by its units in square brackets
// ('3[50%]'); 100 % is stored as no units. These helpers read and edit such texts.

// Separates the entries of a stored assignment text (never the locale's list separator).
constexpr char kAssignmentSeparator = '\x07';

// An entry split into its name and units: the name is the trimmed entry and the units empty,
// unless the trimmed entry ends in "]" and holds a "[": then the units lie between the last "["
// and the final "]" and the name is the text before that "[", trailing white space removed.
void SplitResourceUnits(const std::string& entry, std::string& name, std::string& units);
// The name part of an entry by the same rule.
std::string GetAssignmentEntryName(const std::string& entry);
// The first list entry that, trimmed, equals the text exactly; failing that the first that
// equals it ignoring case; -1 when none. The text itself is not trimmed.
int FindResourceListIndex(const std::vector<std::string>& list, const std::string& text);
// The units of the first entry whose name part is the unique ID; "" when none.
std::string GetAssignmentUnits(int uniqueId, const std::string& text);
// Removes the first entry whose name part equals the (trimmed) name from a list separated by
// the separator; nothing for an empty name.
void RemoveAssignmentEntry(std::string& list, const std::string& name, char32_t separator);
// Initials of a name: the first letter of every word upper-cased and every digit; any other
// character ends a word ('Ann Lee-Smith 2' gives 'ALS2').
std::string MakeResourceInitials(const std::string& name);
// The text without white space (blanks, tabs, line breaks) at either end.
std::string TrimResourceText(const std::string& text);
// Whether a text holds only blanks, tabs and line breaks.
bool IsBlankResourceText(const std::string& text);
