#include "exchange/MSProjectXMLImport.h"

#include "exchange/MSProjectXMLImportParser.h"
#include "records/ProjectRecords.h"
#include "values/NumberType.h"

namespace {

constexpr const char* kNotAProjectFile = "not a Microsoft Project XML file";

// The plan's own conversion factors replace the calendar's (a plan of Monday to Friday may
// count 20 days a month, where the calendar's weekdays give 21.75), exactly as stated.
void KeepStatedFactors(CProjectRecords& records, const CMSProjectXMLImportParser::SStatedFactors& stated)
{
    const double hoursPerDay = stated.minutesPerDay / 60.0;
    const double hoursPerWeek = stated.minutesPerWeek / 60.0;
    const double daysPerMonth = stated.daysPerMonth;
    for (CNumberType* numbers : {&records.Settings().TransferNumbers(), &records.Settings().DisplayNumbers()}) {
        if (IsUsableConversionFactor(hoursPerDay))
            numbers->hoursPerDay = static_cast<float>(hoursPerDay);
        if (IsUsableConversionFactor(hoursPerWeek))
            numbers->hoursPerWeek = static_cast<float>(hoursPerWeek);
        if (IsUsableConversionFactor(daysPerMonth))
            numbers->daysPerMonth = static_cast<float>(daysPerMonth);
    }
}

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
    // The defaults follow the project calendar; the file's project start and finish are its own
    // and stay, even at the file's default time of day (the update would move them to the
    // calendar's, 08:00 for a start of 09:00, and every task with them).
    const DateValue start = records.Status().GetProjectStart();
    const DateValue finish = records.Status().GetProjectFinish();
    records.UpdateCalendarDefaults();
    records.Status().SetProjectStart(start);
    records.Status().SetProjectFinish(finish);
    KeepStatedFactors(records, parser.StatedFactors());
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
