/*
 * Loads and saves the calendar library and loads single calendar files. Loading parses into a
 * temporary CDefaultCalendarSet and moves the calendars to the caller's list only after the whole
 * file was read. Saving first parses the file already there, then builds the new text completely
 * in memory before WriteFileSafely goes near the target. A single calendar is parsed directly into
 * the caller's object, which is why a failure there has to reset it.
 */
#include "calendars/DefaultCalendarSet.h"

#include "values/MirrorFile.h"

#include "platform/Folders.h"
#include "platform/UiServices.h"
#include "values/LogStream.h"
#include "xml/XMLOutput.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& path)
{
    // With an error code the query does not throw for file system errors; a query that fails
    // counts as no file.
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Writes the bytes to a private temporary file beside the target, then renames it over the
// target with the target's permissions; any failure leaves the target as it was.
// Writes the whole file through the safe-save file, so a failed save leaves the old file as it was.
bool WriteFileSafely(const std::string& path, std::string_view bytes)
{
    CFileError error;
    std::unique_ptr<CMyMirrorFile> file = OpenSafeFile(path, error);
    if (!file)
        return false;
    const bool written = file->Write(bytes.data(), bytes.size());
    // A failed write is passed on as the wish to abort, so incomplete bytes do not replace the
    // target. The call takes over the file object.
    return CloseOrAbortFile(std::move(file), !written);
}

void LogUnreadableFile(const std::string& path, const std::string& why)
{
    tvplatform::LogLine(LOG_ERROR, "Cannot read the calendar file \"" + path + "\": " + why);
}

} // namespace

int CDefaultCalendarSet::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "calendar") {
        // The calendar joins the list before it is read, because OnBegin makes it the handler of
        // its own content. The list holds pointers, so its address stays valid when the list
        // grows.
        m_calendars.push_back(std::make_unique<CCalendar>());
        m_calendars.back()->OnBegin(input);
    }
    return 0;
}

std::string CalendarLibraryPath()
{
    return (tvplatform::ProductFolder() / "Calendars.qcf").string();
}

std::string DefaultCalendarPath()
{
    const fs::path own = tvplatform::ProductFolder() / "Calendar.qcf";
    std::error_code ec;
    // The user's own file wins. The shared path is returned without a check that a file is there.
    return fs::exists(own, ec) ? own.string() : (tvplatform::SharedDataFolder() / "Calendar.qcf").string();
}

bool ReadCalendarLibraryFile(const std::string& path, CDefaultCalendarSet& set, std::string* error)
{
    CXMLInputStream input;
    const bool parsed = input.ParseFile(path, set);
    if (error)
        *error = parsed ? std::string() : input.GetErrorText();
    return parsed;
}

bool LoadCalendarLibrary(CalendarList& library)
{
    const std::string path = CalendarLibraryPath();
    if (path.empty() || !FileExists(path))
        return false;
    CDefaultCalendarSet set;
    std::string error;
    if (!ReadCalendarLibraryFile(path, set, &error)) {
        LogUnreadableFile(path, error.empty() ? "the file cannot be opened" : error);
        return false;
    }
    // Appends after the calendars the library already holds. The set keeps only empty pointers,
    // which go away with it.
    for (auto& calendar : set.Calendars())
        library.push_back(std::move(calendar));
    return true;
}

bool WriteCalendarLibraryFile(tvplatform::IUiServices& ui, const std::string& path, const CalendarList& calendars)
{
    tvplatform::WaitCursor wait(ui);
    std::string bytes;
    try {
        bytes.reserve(8192);
        CXMLOutputStream output(bytes);
        output.WriteDeclaration();
        output.BeginElement("calendars");
        output.CloseStartTag();
        for (const auto& calendar : calendars)
            calendar->WriteXML(output);
        output.EndElement("calendars");
        output.Write("\n");
    } catch (const std::bad_alloc&) {
        TV_CHECK(false);
        return false;
    }
    return WriteFileSafely(path, bytes);
}

bool SaveCalendarLibrary(tvplatform::IUiServices& ui, const CalendarList& library)
{
    const std::string path = CalendarLibraryPath();
    if (path.empty())
        return false;
    if (FileExists(path)) {
        // Parsed only to learn whether the old file is readable. Its calendars are not merged: the
        // new file holds just those of the library passed in.
        CDefaultCalendarSet existing;
        std::string error;
        if (!ReadCalendarLibraryFile(path, existing, &error)) {
            tvplatform::LogLine(LOG_ERROR, "The calendar library \"" + path +
                                               "\" cannot be read and is left as it is: " + error);
            return false;
        }
    }
    return WriteCalendarLibraryFile(ui, path, library);
}

bool LoadCalendarFile(CCalendar& calendar, const std::string& path)
{
    CXMLInputStream input;
    if (input.ParseFile(path, calendar))
        return true;
    // A missing file is no cause for a log line; only one that exists and fails to parse is
    // reported.
    if (FileExists(path))
        LogUnreadableFile(path, input.GetErrorText());
    // The parser writes into the calendar as it goes, so a failure half way may leave it partly
    // filled.
    calendar.ResetToStandard();
    return false;
}

bool LoadDefaultCalendar(CCalendar& calendar)
{
    const std::string path = DefaultCalendarPath();
    if (path.empty())
        return false;
    return LoadCalendarFile(calendar, path);
}
