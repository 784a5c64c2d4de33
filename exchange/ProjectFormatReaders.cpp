/*
 * Connects the import driver to the XML and MPX importers. For MPX the driver calls the header
 * reader first and the body reader after the task lines, because the choice of assignment source
 * depends on the task columns.
 */
#include "exchange/ProjectFormatReaders.h"

#include "exchange/ImportCompletion.h"
#include "exchange/MPXImport.h"
#include "exchange/MSProjectXMLImport.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "values/FileNames.h"

// ---- The dispatch to the format readers ------------------------------------------------------

bool ReadProjectXmlSource(CProjectRecords& records, const std::string& path)
{
    std::string reason;
    if (ImportMSProjectXML(records, path, reason))
        return true;
    tvplatform::LogLine(2, "'" + path + "' was not imported: " + reason);
    records.Services().Ui().MessageBox("'" + FileTitleFromPath(path) + "' cannot be imported.\n\n" + reason, "",
                                       tvplatform::MB_OK | tvplatform::MB_ICONERROR);
    return false;
}

bool ReadMpxHeaderSource(CProjectRecords& records) { return ImportMPXHeader(records); }

void ReadMpxBodySource(CProjectRecords& records)
{
    // Runs in either case, because it also brings in resources and notes; only the assignments
    // have two possible sources.
    ImportMPXBody(records);
    // With a Resource Names column the assignments come from the task lines, not records 75.
    if (MPXTaskModelHasResourceNames(records))
        ReadAssignmentsFromLines(records);
}
