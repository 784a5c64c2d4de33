#include "exchange/MSProjectXMLImport.h"

#include "exchange/MSProjectXMLImportParser.h"
#include "records/ProjectRecords.h"

namespace {

constexpr const char* kNotAProjectFile = "not a Microsoft Project XML file";

bool Finish(CProjectRecords& records, const CMSProjectXMLImportParser& parser, bool parsed, std::string& reason)
{
    if (!parsed) {
        reason = parser.GetErrorText();
        return false;
    }
    // A well-formed file of another kind, or one that ends inside its "Project", is no file of
    // this format: the driver then tries the other formats.
    if (!parser.ReachedEnd()) {
        reason = kNotAProjectFile;
        return false;
    }
    reason.clear();
    records.UpdateCalendarDefaults();
    return true;
}

} // namespace

bool ImportMSProjectXML(CProjectRecords& records, const std::filesystem::path& path, std::string& reason)
{
    CMSProjectXMLImportParser parser(records);
    const bool parsed = parser.ParseFile(path);
    return Finish(records, parser, parsed, reason);
}

bool ImportMSProjectXML(CProjectRecords& records, const std::filesystem::path& path)
{
    std::string reason;
    return ImportMSProjectXML(records, path, reason);
}

bool ImportMSProjectXMLText(CProjectRecords& records, std::string_view text, std::string& reason)
{
    CMSProjectXMLImportParser parser(records);
    const bool parsed = parser.ParseText(text);
    return Finish(records, parser, parsed, reason);
}

bool ReadMSProjectXMLIntoNewProject(CProjectRecords& records, const std::filesystem::path& path, std::string& reason)
{
    records.ResetContents();
    records.InitNewProject();
    return ImportMSProjectXML(records, path, reason);
}
