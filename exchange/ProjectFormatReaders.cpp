#include "exchange/ProjectFormatReaders.h"

#include "exchange/ImportCompletion.h"
#include "exchange/MPXImport.h"
#include "exchange/MSProjectXMLImport.h"

#include "records/ProjectRecords.h"

// ---- The dispatch to the format readers ------------------------------------------------------

bool ReadProjectXmlSource(CProjectRecords& records, const std::string& path, std::string& reason)
{
    reason.clear();
    return ImportMSProjectXML(records, path, reason);
}

bool ReadMpxHeaderSource(CProjectRecords& records) { return ImportMPXHeader(records); }

void ReadMpxBodySource(CProjectRecords& records)
{
    ImportMPXBody(records);
    // With a Resource Names column the assignments come from the task lines, not records 75.
    if (MPXTaskModelHasResourceNames(records))
        ReadAssignmentsFromLines(records);
}
