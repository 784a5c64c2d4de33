#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the task-line file, the link and subproject texts, pasting and codes: pieces
// of separated lines, trimming, code values and look-ups in small lists.

// Piece n (from 0) of a text split at a separator; empty when the text has fewer pieces.
std::string NthPiece(const std::string& text, int n, char separator);
// Every piece of a text split at a separator, in order: piece n is NthPiece(text, n, separator).
// The views point into the text.
std::vector<std::string_view> SplitPieces(std::string_view text, char separator);
// The text without blanks, tabs and line breaks at either end.
std::string TrimWhiteSpace(const std::string& text);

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
