#pragma once

#include "records/ProjectRecords.h"

// Services that the structure edits share among their files.

// Re-does the roll-ups of a summary task (by key; the project summary task when it is gone)
// and of the summary tasks above it.
void RollUpFromParent(CProjectRecords& records, TaskKey parentKey);
// Outline indexes of a few keys (-1 for a key not in the outline). Right after a structural
// edit one scan of the outline is cheaper than rebuilding the key index of a large project.
// The scan starts at `start`, where the caller expects the keys, and wraps around.
std::vector<int> FindIndexesOfKeys(const CProjectRecords& records, const std::vector<TaskKey>& keys, int start = 0);
// Recodes the listed tasks (at the given indexes) by position; see RenumberWBSCodesByPosition.
void RenumberWBSCodesAt(CProjectRecords& records, const std::vector<TaskKey>& keys, const std::vector<int>& indexes,
                        int regenerate);
// ReprefixWBSCode for the tasks first..end-1 in turn, with one code generator for them all.
void ReprefixWBSCodes(CProjectRecords& records, int first, int end);
// Summary flags of the tasks first..last from the outline; an insertion or removal changes no
// other task's flag, so this keeps the flags that the whole recomputation would give.
void RecomputeSummaryFlagsAround(CProjectRecords& records, int first, int last);
// Piece n (from 0) of a text split at a separator; empty when the text has fewer pieces.
std::string NthPiece(const std::string& text, int n, char separator);
// The text without blanks, tabs and line breaks at either end.
std::string TrimWhiteSpace(const std::string& text);

// ---- Text helpers of the task-line file, pasting and codes ----------------------------------
// Field n (from 0) of a tab-separated line; empty when the line has fewer fields.
std::string GetTabField(int n, const std::string& line);
// Index of the first entry equal to the value, -1 when none.
int FindWordIndex(const std::vector<std::uint16_t>& array, std::uint16_t value);
// Splits a line in place: separators outside quotes become tabs, quotes are removed, CRs
// dropped and data tabs become blanks. The number of fields, 0 for an empty text.
int ReplaceCharOutsideQuotes(std::string& text, char32_t separator, char32_t quote);
// Number of LF-separated lines (at least 1; a final LF starts no line) and one line of them.
int CountTextLines(const std::string& text);
std::string GetTextLine(int index, const std::string& text);
// Steps a code value to its successor like an odometer; an empty one becomes "0..01" of width.
void NextCodeValue(std::string& code, int width);
// A code part is greater when it is longer, or as long and greater ignoring case.
bool CodePartGreater(const std::string& x, const std::string& y);
// A code without its last "."-part; "" for a code without ".".
std::string GetParentCode(std::string_view code);
// Index of the first entry equal to the text ignoring case; -1 when none.
int FindStringNoCase(std::string_view text, const std::vector<std::string>& list);
