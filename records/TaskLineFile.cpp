#include "records/TaskLineFile.h"

#include "records/TextPieces.h"
#include "values/CodePages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

void CTaskLineFile::SFileCloser::operator()(std::FILE* file) const
{
    if (file)
        std::fclose(file);
}

namespace {

// The buffer getline reads into, kept by the thread: a file of many lines is read without an
// allocation per line.
struct SLineBuffer {
    char* data = nullptr;
    std::size_t capacity = 0;
    SLineBuffer() = default;
    SLineBuffer(const SLineBuffer&) = delete;
    SLineBuffer& operator=(const SLineBuffer&) = delete;
    ~SLineBuffer() { std::free(data); }
};

// Reads one physical line without its line feed into `line`, whose room is reused; false when
// nothing is left.
bool ReadPhysicalLine(std::FILE* file, std::string& line)
{
    thread_local SLineBuffer buffer;
    const ssize_t length = ::getline(&buffer.data, &buffer.capacity, file);
    if (length <= 0) {
        line.clear();
        return false;
    }
    line.assign(buffer.data, static_cast<std::size_t>(length) - (buffer.data[length - 1] == '\n' ? 1 : 0));
    return true;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

bool CTaskLineFile::Open(const std::string& path, int kind, bool temporary)
{
    Close();
    std::FILE* file = std::fopen(path.c_str(), "rbe"); // "e": close-on-exec
    if (!file)
        return false;
    // A large buffer: the importers go back to earlier lines by offset, and a seek within the
    // buffer reads nothing again.
    std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
    m_file.reset(file);
    m_kind = kind;
    if (temporary)
        m_path = path;
    m_currentLine.clear();
    m_lastLinePosition = 0;
    m_codePage = 0;
    m_endReached = false;
    DropKeptLines();
    return true;
}

void CTaskLineFile::Close()
{
    m_file.reset();
    DropKeptLines();
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        m_path.clear();
    }
}

// A logical line ends with the physical line that leaves no quoted stretch open; the count of
// double quotes tells, whatever the file's quoting character is.
bool CTaskLineFile::ReadLine()
{
    m_currentLine.clear();
    if (!m_file)
        return false;
    std::FILE* file = m_file.get();
    if (m_resumeAt >= 0) {
        const std::int64_t resumeAt = m_resumeAt;
        m_resumeAt = -1;
        if (fseeko(file, static_cast<off_t>(resumeAt), SEEK_SET) != 0)
            return false;
    }
    m_lastLinePosition = static_cast<std::int64_t>(ftello(file));
    m_endReached = false;
    // The line is read into the current line's own room, so that a pass over the file allocates
    // nothing per line; only the rare line that continues past a line feed needs another string.
    if (!ReadPhysicalLine(file, m_currentLine)) {
        m_endReached = true;
        return false;
    }
    std::size_t quotes = static_cast<std::size_t>(std::count(m_currentLine.begin(), m_currentLine.end(), '"'));
    if (quotes % 2 == 1) {
        std::string physical;
        while (quotes % 2 == 1 && ReadPhysicalLine(file, physical)) {
            m_currentLine += '\n';
            m_currentLine += physical;
            quotes += static_cast<std::size_t>(std::count(physical.begin(), physical.end(), '"'));
        }
    }
    // The double quote is the same byte in every code page read here and never the second byte
    // of a pair, so the joining above works on the raw bytes. Every code page read here keeps
    // ASCII as it is, so a line of ASCII alone needs no decoding (most lines of a file).
    if (m_codePage != 0 && !IsAscii(m_currentLine))
        m_currentLine = DecodeCodePage(m_currentLine, m_codePage);
    return !(m_currentLine.empty() || m_currentLine == "\r");
}

bool CTaskLineFile::ReadLineAt(std::int64_t offset)
{
    if (!m_file)
        return false;
    if (!m_keptLines.empty()) {
        if (!KeptLinesFitFormat()) {
            DropKeptLines();
        } else {
            const auto kept = std::lower_bound(m_keptLines.begin(), m_keptLines.end(), offset,
                                               [](const SKeptLine& line, std::int64_t at) { return line.offset < at; });
            if (kept != m_keptLines.end() && kept->offset == offset) {
                m_currentLine = kept->fields;
                m_lastLinePosition = offset;
                m_endReached = false;
                m_resumeAt = kept->next;
                return true;
            }
        }
    }
    m_resumeAt = -1;
    if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0 || !ReadLine())
        return false;
    SplitCurrentLine();
    return true;
}

void CTaskLineFile::Rewind()
{
    m_resumeAt = -1;
    if (m_file)
        std::rewind(m_file.get());
    m_endReached = false;
}

void CTaskLineFile::SplitCurrentLine() { ReplaceCharOutsideQuotes(m_currentLine, m_fieldSeparator, m_quoteCharacter); }

void CTaskLineFile::KeepCurrentLine()
{
    if (!m_file)
        return;
    if (m_keptLines.empty()) {
        m_keptSeparator = m_fieldSeparator;
        m_keptQuote = m_quoteCharacter;
        m_keptCodePage = m_codePage;
    } else if (!KeptLinesFitFormat() || m_keptLines.back().offset >= m_lastLinePosition) {
        return;
    }
    const std::int64_t next = m_resumeAt >= 0 ? m_resumeAt : static_cast<std::int64_t>(ftello(m_file.get()));
    m_keptLines.push_back({m_lastLinePosition, next, m_currentLine});
}

bool CTaskLineFile::KeptLinesFitFormat() const
{
    return m_keptSeparator == m_fieldSeparator && m_keptQuote == m_quoteCharacter && m_keptCodePage == m_codePage;
}

void CTaskLineFile::DropKeptLines()
{
    m_keptLines.clear();
    m_keptLines.shrink_to_fit();
    m_resumeAt = -1;
}
