/*
 * Imports a project file into fresh records and hands them over only on success, so a refused or
 * cancelled import leaves the current project as it was. The kind of file is found from its
 * content: XML first, then MPX, then delimited text, which is decoded to UTF-8 if needed. MPX and
 * text share the task-line file held by the records: it is opened, its columns are set, the tasks
 * are read, common closing steps run and it is closed. Sources that need the planning program
 * itself end in a message.
 */
#include "exchange/ProjectImport.h"

#include "exchange/ImportCompletion.h"
#include "exchange/ImportLanguage.h"
#include "exchange/ImportOutline.h"
#include "exchange/ProjectFormatReaders.h"
#include "exchange/ProjectServerPaths.h"
#include "exchange/TextFileDecoding.h"
#include "exchange/TextTaskImport.h"

#include "platform/LogTarget.h"
#include "platform/TempFiles.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/StructureEdits.h"
#include "values/FieldIds.h"
#include "values/CodePages.h"
#include "values/FileNames.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"
#include "structure/ValueList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace {

// A marker in place of a path, meaning the plan currently open in the planning program; it is
// compared exactly.
constexpr const char* kActivePlanSource = "::MSProject::";
// The planning program cannot be reached (its link is not built on this platform).
constexpr const char* kNotInstalledText =
    "Microsoft Project is not installed or is not a supported version.\n\nCheck the Morrowfield website for "
    "supported versions and updates to supported versions.";

void ShowImportError(const CProjectRecords& records, const std::string& text)
{
    records.Services().Ui().MessageBox(text, "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    // The length test must come first: with a text shorter than the suffix the subtraction would
    // wrap around and substr would throw.
    return text.size() >= suffix.size() && EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal and does not set bad(); only a real read error does.
    // An empty file counts as read.
    return !in.bad();
}

// The language of a text file that is not UTF-8, from its raw first record: the Constraint
// Type column's word (else the Critical column's yes or no word) decoded with each language's
// code page until that language's own words hold it; 0 when none does.
int RawTextLanguage(std::string_view bytes, void* context)
{
    // The decoder passes this pointer through untouched; OpenImportTextFile supplies the records
    // beside the callback.
    CProjectRecords& records = *static_cast<CProjectRecords*>(context);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Collects the header and the first record. Blank lines after the header are skipped, but a
    // blank first line is kept so that the header stays the first line: "A", an empty line and "B"
    // give "A" and "B".
    while (lines.size() < 2 && start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() || lines.empty())
            lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() < 2)
        return 0;
    // The language is not known yet, so the header is decoded provisionally with code page 1252 to
    // find the separator and the columns.
    std::string header = DecodeCodePage(lines[0], 1252);
    DetectDelimiter(records, header);
    const CTaskLineFile& file = records.TaskLines().File();
    // The record below is searched as raw bytes. A separator outside ASCII has no fixed byte
    // there, so no language can be found this way.
    if (file.FieldSeparator() >= 0x80)
        return 0;
    const int count = ReplaceCharOutsideQuotes(header, file.FieldSeparator(), file.QuoteCharacter());
    std::vector<int> fields;
    int plus = -1, minus = -1;
    records.ParseImportHeadings(header, count, fields, plus, minus);
    const auto columnOf = [&](int field) {
        const auto it = std::find(fields.begin(), fields.end(), field);
        return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
    };
    const int constraintColumn = columnOf(FID_CONSTRAINT_TYPE);
    // The constraint type is preferred, and the yes or no column is used only when it is absent.
    // With neither column there is nothing to compare.
    const int column = constraintColumn >= 0 ? constraintColumn : columnOf(FID_CRITICAL);
    if (column < 0)
        return 0;
    // The record is split while still undecoded, so just this one field has to be decoded again
    // for each language.
    std::string record(lines[1]);
    ReplaceCharOutsideQuotes(record, file.FieldSeparator(), file.QuoteCharacter());
    const std::string raw = GetTabField(column, record);
    int languageCount = 0;
    const int* languages = ImportLanguageIds(languageCount);
    for (int i = 0; i < languageCount; ++i) {
        // The same bytes give different text under each code page, so a match confirms code page
        // and words together. Where several languages would match, the first in the list wins.
        const std::string value = TrimWhiteSpace(DecodeCodePage(raw, CodePageOfLanguage(languages[i])));
        int index = 0;
        if (constraintColumn >= 0 ? ParseLocalizedEnum(GetFieldSlot(FID_CONSTRAINT_TYPE), languages[i], value, index)
                                  : LanguageOfYesWord(value) == languages[i])
            return languages[i];
    }
    return 0;
}

// Failed and NotText are kept apart because the caller shows a system error for the one and
// explains the accepted formats for the other.
enum class TextFileOpening { Opened, Failed, NotText };

// Opens the text file for the task-line reader: the file itself when its bytes are UTF-8, else
// a private copy decoded to UTF-8 (deleted when the reader closes it). The user's file is
// never opened as temporary, so it is never deleted. Bytes that are no text are not opened.
TextFileOpening OpenImportTextFile(CProjectRecords& records, const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return TextFileOpening::Failed;
    std::string text;
    // Only the Decoded case leaves the switch and goes on to write a copy.
    switch (DecodeTextFileBytes(bytes, text, RawTextLanguage, &records)) {
    case TextFileBytes::NotText: return TextFileOpening::NotText;
    case TextFileBytes::AsTheyAre:
        return records.TaskLines().OpenTaskLineFile(path, 0, false) ? TextFileOpening::Opened : TextFileOpening::Failed;
    case TextFileBytes::Decoded: break;
    }
    std::error_code error;
    const std::filesystem::path copy = tvplatform::CreateUserTempFile("import", ".txt", error);
    if (copy.empty())
        return TextFileOpening::Failed;
    {
        // The stream lives in a block of its own so that the copy is closed before the reader
        // opens it.
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            std::filesystem::remove(copy, error);
            return TextFileOpening::Failed;
        }
    }
    if (records.TaskLines().OpenTaskLineFile(copy.string(), 0, true))
        return TextFileOpening::Opened;
    // The reader did not take the copy over, so it has to be deleted here.
    std::filesystem::remove(copy, error);
    return TextFileOpening::Failed;
}

// The last steps shared by MPX and delimited text, once the task records are read.
void FinishLineImport(CProjectRecords& records, const std::string& source, bool temporary, int keyColumn,
                      int parentColumn, bool& setDataSource)
{
    records.BuildLinksFromTaskLines();
    CompleteImportedFields(records);
    RenumberImportedTasks(records);
    // Both columns are needed to build the outline from parents; MPX passes -1 for each and so
    // uses the WBS codes.
    if (keyColumn >= 0 && parentColumn >= 0)
        BuildOutlineFromParentColumn(records, keyColumn, parentColumn);
    else
        BuildOutlineFromWbsCodes(records);

    // Row 0 stands for the project, and its name becomes the title. Without one the file name is
    // used, or a fixed title for a temporary source, whose path is then not recorded either.
    const CTaskData* summary = records.GetTaskDataAt(0);
    const std::string name = summary ? summary->GetText(FID_NAME) : std::string();
    std::string title = name;
    if (title.empty()) {
        title = FileTitleFromPath(source);
        if (temporary) {
            title = "Torvanel_Import";
            setDataSource = false;
        }
    }
    records.SetProjectTitle(title);

    // Comes after the outline is built, because summary values are gathered along it.
    records.Rollups().RecalculateRollups();
    records.PrepareFetchedValueLists();

    // This refers to data inside the task-line file, so it must be used before that file is closed
    // at the end.
    const std::vector<std::uint16_t>& columns = records.TaskLines().File().FieldIds();
    const bool hasWbs = std::find(columns.begin(), columns.end(), FID_WBS) != columns.end();
    const bool hasName = std::find(columns.begin(), columns.end(), FID_NAME) != columns.end();
    // Tasks that came with codes but no name column are named after the display text of their
    // code; tasks without a code keep an empty name.
    if (hasWbs && !hasName) {
        if (const CValueList* list = records.FindValueList(FID_WBS)) {
            for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
                CTaskData* task = records.GetTaskDataAt(i);
                const std::string wbs = task->GetText(FID_WBS);
                if (!wbs.empty())
                    task->SetText(FID_NAME, list->GetDisplayText(wbs, 4));
            }
        }
    }
    // A source that is not recorded and had no headings gets its schedule calculated; one with
    // headings keeps the dates it brought.
    if (setDataSource)
        records.SetDataSourcePath(source);
    else if (!records.TaskLines().GetImportHasHeadings())
        records.CalculateSchedule(0);
    if (hasWbs)
        records.VerifyGeneratedWBSCodes();
    records.TaskLines().CloseTaskLineFile();
}

// Reads a delimited text file into the records; false (with the reason shown) when it has no
// header line, false without a word when the user cancelled the Text Import Options.
bool ImportDelimitedText(CProjectRecords& records, const std::string& source, bool& setDataSource)
{
    CTaskLineFile& file = records.TaskLines().File();
    // The kind is 0 while the header is read as a plain line and becomes 1 once the columns are
    // known; the MPX path uses 2.
    file.SetKind(0);
    file.Rewind();
    if (!file.ReadLine()) {
        ShowImportError(records, "'" + FileTitleFromPath(source) + "' cannot be imported: it has no header line.");
        return false;
    }
    // A copy, because the separators are replaced in place.
    std::string header = file.CurrentLine();
    DetectDelimiter(records, header);
    const int count = ReplaceCharOutsideQuotes(header, file.FieldSeparator(), file.QuoteCharacter());
    std::vector<int> fieldIds;
    int keyColumn = -1;
    int parentColumn = -1;
    records.ParseImportHeadings(header, count, fieldIds, keyColumn, parentColumn);
    std::vector<std::uint16_t> columns;
    columns.reserve(fieldIds.size());
    // Field IDs are stored in 16 bits. An ID outside that range becomes 0xFFFF instead of
    // wrapping, as 70000 would to 4464. The entry is kept, not dropped, so that later columns stay
    // in position.
    for (const int field : fieldIds)
        columns.push_back(field < 0 || field > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(field));
    file.SetFieldIds(std::move(columns));
    file.SetKind(1);
    const bool temporary = EndsWithNoCase(source, ".tmp");
    // Cancelling returns without a message, since the user chose it; the caller closes the file.
    if (ImportTextTasks(records, true, keyColumn < 0 || parentColumn < 0, !temporary) == TextTasks::Cancelled)
        return false;
    // Must run before the closing steps, which close the file the lines come from.
    ReadAssignmentsFromLines(records);
    FinishLineImport(records, source, temporary, keyColumn, parentColumn, setDataSource);
    return true;
}

// The import into fresh records; true when they hold the imported project.
bool ImportIntoFreshRecords(CProjectRecords& fresh, const std::string& source, bool setDataSource)
{
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        // Saved at once, because the second stat, which tells a missing file from one that is not
        // regular, may change errno.
        const int code = errno;
        ShowImportError(fresh, "Unable to open file '" + source + "'.\n\n" +
                               (::stat(source.c_str(), &info) != 0 ? std::string(std::strerror(code))
                                                                   : std::string("It is not a regular file.")));
        return false;
    }
    if (LooksLikeXmlFile(source)) {
        std::string reason;
        if (!ReadProjectXmlSource(fresh, source, reason)) {
            tvplatform::LogLine(2, "'" + source + "' was not imported: " + reason);
            ShowImportError(fresh, "'" + FileTitleFromPath(source) + "' cannot be imported.\n\n" + reason);
            return false;
        }
        // XML brings its own structure, so of the closing steps only the rollups and the source
        // path are needed.
        fresh.Rollups().RecalculateRollups();
        if (setDataSource)
            fresh.SetDataSourcePath(source);
        return true;
    }
    // The MPX reader works on the file's own bytes; delimited text is read as UTF-8.
    if (!fresh.TaskLines().OpenTaskLineFile(source, 0, false)) {
        ShowImportError(fresh, "Unable to open file '" + source + "'.\n\n" + std::strerror(errno));
        return false;
    }
    bool ok = false;
    // This also decides the format: false means no MPX header was found, and the file is then
    // opened again as delimited text.
    if (ReadMpxHeaderSource(fresh)) {
        fresh.TaskLines().File().SetKind(2);
        ImportTextTasks(fresh, false, true, false);
        ReadMpxBodySource(fresh);
        FinishLineImport(fresh, source, false, -1, -1, setDataSource);
        ok = true;
    } else {
        switch (OpenImportTextFile(fresh, source)) {
        case TextFileOpening::Failed:
            ShowImportError(fresh, "Unable to open file '" + source + "'.\n\n" + std::strerror(errno));
            break;
        case TextFileOpening::NotText:
            ShowImportError(fresh, "'" + FileTitleFromPath(source) +
                                   "' cannot be imported: it is neither a Microsoft Project XML or MPX file nor text.");
            break;
        case TextFileOpening::Opened: ok = ImportDelimitedText(fresh, source, setDataSource); break;
        }
    }
    // On success the closing steps have already closed the file; this call serves the refused and
    // cancelled imports.
    fresh.TaskLines().CloseTaskLineFile();
    return ok;
}

} // namespace

bool LooksLikeXmlFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char buffer[4096];
    in.read(buffer, sizeof buffer);
    // A file shorter than the buffer makes read() report failure, but gcount() still tells how
    // many bytes arrived.
    std::string_view head(buffer, static_cast<std::size_t>(in.gcount()));
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    // After an optional UTF-8 byte order mark and white space, the first character must be "<". A
    // file with nothing but white space in its first 4096 bytes is not taken for XML.
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && head[first] == '<';
}

int ChooseTransferPlan(CProjectRecords& records, const std::string& dataSourcePath, std::string& planPath,
                       std::string& versionText)
{
    // No choice can be offered, so both output strings stay as they were and the result is -2.
    records.Services().Ui().MessageBox(kNotInstalledText, "", tvplatform::MB_OK);
    return -2;
}

bool FetchLinkedProject(CProjectRecords& records, const std::string& path, const std::string& versionText,
                        bool filtered)
{
    tvplatform::LogLine(3, "The plan '" + path + "' can only be read through the planning program, which is not "
                        "available");
    records.Services().Ui().MessageBox(kNotInstalledText, "", tvplatform::MB_OK);
    return false;
}

bool ImportProjectFile(CProjectRecords& records, const std::string& source, const std::string& versionText,
                       const std::string& planName, bool setDataSource)
{
    tvplatform::WaitCursor wait(records.Services().Ui());
    if (source == kActivePlanSource)
        return FetchLinkedProject(records, std::string(), versionText, true);
    // A given version text is enough to treat the source as a linked plan, even when the file name
    // alone would not say so.
    if (!versionText.empty() || IsMsProjectPlanFile(&planName, source))
        return FetchLinkedProject(records, MakeProjectServerPath(planName, source), versionText, true);

    // The import works on separate records that share the services and the kept state of the
    // current ones. Until the handover below, nothing is written to the current project.
    auto fresh = std::make_unique<CProjectRecords>(records.Services());
    fresh->CopyKeptState(records);
    fresh->ResetContents();
    fresh->InitNewProject();
    fresh->GetProjectCalendar();
    fresh->OutlineState().ForgetSavedState();
    if (!ImportIntoFreshRecords(*fresh, source, setDataSource))
        return false;
    records.TakeOverProject(*fresh);
    return true;
}
