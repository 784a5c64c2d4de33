#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The text file that a project's tasks are read from line by line (a text import or an MPX
// file): the open file, its separators, and the current logical line with the field ids of its
// columns. A logical line may span several physical lines while a quoted stretch stays open.
class CTaskLineFile
{
public:
    // Opens a text file, closing any open one; kind 1 has a heading line and one line per task,
    // kind 2 is an MPX file. A temporary file is deleted again when it closes. False when the
    // file cannot be opened.
    bool Open(const std::string& path, int kind, bool temporary);
    // Closes the file and deletes a temporary one.
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Whether reading has reached the end of the file (or no file is open): a ReadLine that
    // answered false there found no line, elsewhere an empty one.
    bool AtEnd() const { return !m_file || (m_resumeAt < 0 && std::feof(m_file.get()) != 0); }
    // Reads the next logical line (unsplit) into the current line; false at the end or on an empty line.
    bool ReadLine();
    // Reads the logical line that starts at the offset and splits it into tab-separated fields.
    // A line kept by KeepCurrentLine is taken from memory, without reading the file again.
    bool ReadLineAt(std::int64_t offset);
    // Keeps the current line, already split, for ReadLineAt: the importers read every task
    // record once and then go back to each task's line for its links, subprojects and
    // assignments. Lines must be kept in the order of the file; the kept lines are dropped when
    // the file closes or the separators or the code page change.
    void KeepCurrentLine();
    // Back to the start of the file.
    void Rewind();
    // Splits the current line into tab-separated fields (ReplaceCharOutsideQuotes).
    void SplitCurrentLine();

    // The separator between the fields of a line and the character that quotes a field.
    char32_t FieldSeparator() const { return m_fieldSeparator; }
    void SetFieldSeparator(char32_t separator) { m_fieldSeparator = separator; }
    char32_t QuoteCharacter() const { return m_quoteCharacter; }
    void SetQuoteCharacter(char32_t quote) { m_quoteCharacter = quote; }
    // What the file is read as: 0 not yet known, 1 a heading line and one line per task, 2 an
    // MPX file.
    int Kind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // The code page the file's lines are decoded from (CodePages.h); 0 reads the bytes as they
    // are (UTF-8 files, and the raw look at a file before its language is known).
    int CodePage() const { return m_codePage; }
    void SetCodePage(int codePage) { m_codePage = codePage; }
    // The current logical line: as read, or split into tab-separated fields.
    const std::string& CurrentLine() const { return m_currentLine; }
    void SetCurrentLine(std::string line) { m_currentLine = std::move(line); }
    // The field of each column of the file's lines.
    const std::vector<std::uint16_t>& FieldIds() const { return m_fieldIds; }
    void SetFieldIds(std::vector<std::uint16_t> fieldIds) { m_fieldIds = std::move(fieldIds); }
    // The temporary file that is deleted on closing; empty when the open file is not temporary.
    const std::string& TemporaryPath() const { return m_path; }
    // Where the last logical line read began.
    std::int64_t LastLinePosition() const { return m_lastLinePosition; }
    // Whether the last ReadLine found the end of the file.
    bool EndReached() const { return m_endReached; }

private:
    struct SFileCloser {
        void operator()(std::FILE* file) const;
    };
    struct SKeptLine {
        std::int64_t offset; // where the line begins
        std::int64_t next;   // where the line after it begins
        std::string fields;
    };
    // Whether the kept lines were split and decoded as the current separators and code page do.
    bool KeptLinesFitFormat() const;
    void DropKeptLines();

    char32_t m_fieldSeparator = U'\t';
    char32_t m_quoteCharacter = U'"';
    int m_kind = 0;
    std::string m_path;                  // the temporary file to delete on closing; empty none
    std::int64_t m_lastLinePosition = 0; // where the last logical line read began
    int m_codePage = 0;
    bool m_endReached = false;           // the last ReadLine found the end of the file
    std::string m_currentLine;
    std::vector<std::uint16_t> m_fieldIds; // the field of each column
    std::unique_ptr<std::FILE, SFileCloser> m_file;
    std::vector<SKeptLine> m_keptLines;        // by offset
    char32_t m_keptSeparator = 0, m_keptQuote = 0;
    int m_keptCodePage = 0;
    // After a kept line was taken: where the file's next ReadLine goes on; -1 when the file's
    // own position is right.
    std::int64_t m_resumeAt = -1;
};
