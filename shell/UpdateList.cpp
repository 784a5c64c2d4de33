/*
 * Turns the XML text of the update list into entries that hold a name, a target path and a date as
 * a file time. ParseUpdateList runs the XML stream with an UpdateParser as its handler; folder
 * elements set the folder, and a "file" element after them is checked, dated through
 * ParseUpdateDate and added. The first problem is remembered while parsing goes on and afterwards
 * fails the list, so the caller gets either the kept entries or none.
 */
#include "shell/UpdateList.h"

#include "xml/XMLInput.h"

#include <charconv>
#include <ctime>

namespace {

// 369 years with 89 leap days are 134774 days, times 86400 seconds.
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;

// The list's reader: it collects entries and remembers the first thing wrong with the list.
class UpdateParser : public CXMLObject
{
public:
    UpdateParser(const std::string& programFolder, const std::string& viewsFolder)
        : m_programFolder(programFolder), m_viewsFolder(viewsFolder)
    {
    }

    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        // The folder stays set when its element ends, so it holds for the files that follow until
        // the next folder element.
        if (name == "application") {
            m_folder = m_programFolder;
            m_inFolder = true;
        } else if (name == "views") {
            m_folder = m_viewsFolder;
            m_inFolder = true;
        } else if (name == "file") {
            AddFile(input);
        }
        return 0;
    }

    void OnEndElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "files")
            input.PopHandler();
    }

    std::vector<UpdateEntry> m_entries;
    std::string m_problem;

private:
    void Refuse(std::string problem)
    {
        if (m_problem.empty())
            m_problem = std::move(problem);
    }

    void AddFile(CXMLInputStream& input)
    {
        std::string name, date;
        input.GetStringAttribute("name", name);
        input.GetStringAttribute("date", date);
        // The name is checked first because the path and the later messages are built from it.
        if (!IsPlainUpdateFileName(name))
            return Refuse("a file name that is not a plain name");
        if (!m_inFolder)
            return Refuse("the file \"" + name + "\" before any folder");
        std::uint64_t fileTime = 0;
        if (!ParseUpdateDate(date, fileTime))
            return Refuse("the date \"" + date + "\" of \"" + name + "\" does not read");
        // "TorvanelHelp.exe" is left out without a problem, while "Torvanel.exe" and "readme.txt"
        // are kept. This comes after the date check, so a bad date refuses the list even on a file
        // that would be left out.
        const size_t exe = name.find(".exe");
        if (exe != std::string::npos && exe > 0 && name.find("Torvanel") != std::string::npos && name != "Torvanel.exe")
            return; // another program file: not ours to replace
        m_entries.push_back({name, m_folder + "/" + name, fileTime});
    }

    // Held by reference: both strings must outlive the parser, as the parameters of
    // ParseUpdateList do.
    const std::string& m_programFolder;
    const std::string& m_viewsFolder;
    std::string m_folder;
    bool m_inFolder = false;
};

// Takes the leading digits off the text. On failure text and value stay unchanged; with a limit of
// 4, "12345" fails rather than giving 1234.
bool ReadNumber(std::string_view& text, int& value, size_t maxDigits)
{
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > maxDigits)
        return false;
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return true;
}

bool Expect(std::string_view& text, char c)
{
    if (text.empty() || text[0] != c)
        return false;
    text.remove_prefix(1);
    return true;
}

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && text[0] == ' ')
        text.remove_prefix(1);
}

} // namespace

bool IsPlainUpdateFileName(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    // Read as unsigned, so the bytes of UTF-8 letters are above 0x7F and pass; as negative chars
    // they would fall below 0x20.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::uint64_t FileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // 1 second and 250 nanoseconds give 116444736010000002; the part below 100 ns is dropped.
    // Moments before 1601 would wrap around, which is why ParseUpdateDate refuses earlier years.
    return static_cast<std::uint64_t>(seconds + kSecondsFrom1601To1970) * 10000000ULL + nanoseconds / 100;
}

bool ParseUpdateDate(std::string_view text, std::uint64_t& fileTime)
{
    SkipBlanks(text);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, month, 2) || !Expect(text, '/') || !ReadNumber(text, day, 2) || !Expect(text, '/') ||
        !ReadNumber(text, year, 4))
        return false;
    SkipBlanks(text);
    bool hasTime = false;
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        hasTime = true;
        if (!ReadNumber(text, hour, 2) || !Expect(text, ':') || !ReadNumber(text, minute, 2))
            return false;
        // The comma expression removes the colon before the seconds are read; without a colon they
        // stay 0.
        if (!text.empty() && text[0] == ':' && (text.remove_prefix(1), !ReadNumber(text, second, 2)))
            return false;
        SkipBlanks(text);
    }
    if (hasTime && (text == "AM" || text == "PM" || text == "am" || text == "pm")) {
        if (hour < 1 || hour > 12)
            return false;
        const bool pm = text[0] == 'P' || text[0] == 'p';
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
        text = {};
    }
    SkipBlanks(text);
    // Leftover text refuses the date. The month must be checked here, before it indexes kDays.
    if (!text.empty() || year < 1601 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap))
        return false;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm takes the parts as UTC, where mktime would apply the local time zone. "1/2/1970"
    // gives 86400 seconds, hence the file time 116445600000000000.
    const std::int64_t seconds = timegm(&parts);
    fileTime = FileTimeFromUnix(seconds, 0);
    return true;
}

bool ParseUpdateList(std::string_view text, const std::string& programFolder, const std::string& viewsFolder,
                     std::vector<UpdateEntry>& entries, std::string& reason)
{
    // Cleared before parsing, so a failure never leaves entries from an earlier call.
    entries.clear();
    reason.clear();
    UpdateParser parser(programFolder, viewsFolder);
    CXMLInputStream input;
    if (!input.ParseBuffer(text, parser)) {
        reason = "the list is not well-formed XML (" + input.GetErrorText() + ")";
        return false;
    }
    if (!parser.m_problem.empty()) {
        reason = parser.m_problem;
        return false;
    }
    entries = std::move(parser.m_entries);
    return true;
}
