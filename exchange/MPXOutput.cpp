/*
 * Builds one record at a time in a line buffer: Begin or Raw starts the line, Text and Number
 * append fields, and End encodes the whole line and writes it.
 */
#include "exchange/MPXOutput.h"

#include "values/CodePages.h"
#include "values/Utf8.h"

#include <ostream>

std::string QuoteMPXText(std::string_view text, std::string_view delimiter)
{
    // The empty delimiter is ruled out first, since a search for an empty string succeeds at once
    // and would quote each text.
    const bool quote = (!delimiter.empty() && text.find(delimiter) != std::string_view::npos) ||
                       text.find_first_of("\"\r\n") != std::string_view::npos;
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    // For example, 5" pipe becomes "5"" pipe".
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

CMPXOutput::CMPXOutput(std::ostream& file, char32_t delimiter, int codePage)
    : m_file(file), m_delimiter(delimiter), m_delimiterText(Utf8Encode(delimiter)), m_codePage(codePage)
{
}

void CMPXOutput::Begin(int record)
{
    m_line.clear();
    m_line += std::to_string(record);
}

void CMPXOutput::Raw(std::string_view text) { m_line += text; }

void CMPXOutput::Text(std::string_view text)
{
    m_line += m_delimiterText;
    m_line += QuoteMPXText(text, m_delimiterText);
}

void CMPXOutput::Number(std::int64_t value)
{
    m_line += m_delimiterText;
    m_line += std::to_string(value);
}

void CMPXOutput::End()
{
    m_line += "\r\n";
    const std::string bytes = EncodeCodePage(m_line, m_codePage);
    m_file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    m_line.clear();
}
