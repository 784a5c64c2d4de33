#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The records of an MPX file as they are written: one record at a time, each field preceded by
// the delimiter, each record ended by CR LF and written in the file's code page ("?" for a
// character the code page cannot hold).
class CMPXOutput
{
public:
    CMPXOutput(std::ostream& file, char32_t delimiter, int codePage);

    char32_t Delimiter() const { return m_delimiter; }
    // Starts a record with its number.
    void Begin(int record);
    // The text as it stands, without a delimiter before it (the header line's start).
    void Raw(std::string_view text);
    // A field: the text as it stands when it holds neither the delimiter, a double quote nor a
    // line break, else in double quotes with each double quote doubled.
    void Text(std::string_view text);
    // A field holding a plain decimal integer.
    void Number(std::int64_t value);
    // Ends the record (CR LF) and writes it.
    void End();

private:
    std::ostream& m_file;
    char32_t m_delimiter;
    std::string m_delimiterText;
    int m_codePage;
    std::string m_line;
};

// The text of one field as WriteMPXText writes it (quoted when needed), without the delimiter.
std::string QuoteMPXText(std::string_view text, std::string_view delimiter);
