#include "exchange/ProjectFormatReaders.h"

#include "exchange/ImportCompletion.h"
#include "exchange/MPXImport.h"

#include "platform/core/LogTarget.h"
#include "platform/core/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/values/FileNames.h"

// ---- The dispatch to the format readers ------------------------------------------------------
// Project XML and MPX are read by their own readers; a format whose reader is not part of the
// program yet answers false here, with a log line, and nothing else in the driver changes.

bool ReadProjectXmlSource(CProjectRecords& records, const std::string& path)
{
    tvplatform::LogLine(1, "Reading '" + path + "' as project XML is not available yet");
    tvplatform::UiServices().MessageBox("'" + FileTitleFromPath(path) + "' cannot be imported: project XML files "
                                        "cannot be read yet.",
                                        "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
    return false;
}

bool ReadMpxHeaderSource(CProjectRecords& records) { return ImportMPXHeader(records); }

void ReadMpxBodySource(CProjectRecords& records)
{
    ImportMPXBody(records);
    // With a Resource Names column the assignments come from the task lines, not records 75.
    if (MPXTaskModelHasResourceNames(records))
        ReadAssignmentsFromLines(records);
}
