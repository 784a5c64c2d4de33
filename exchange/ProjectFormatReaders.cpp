#include "exchange/ProjectFormatReaders.h"

#include "platform/core/LogTarget.h"
#include "platform/core/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/values/FileNames.h"

// ---- The dispatch to the format readers ------------------------------------------------------
// Project XML and MPX are read by their own readers; until a reader is part of the program its
// format answers false here, with a log line, and nothing else in the driver changes.

bool ReadProjectXmlSource(CProjectRecords& records, const std::string& path)
{
    tvplatform::LogLine(1, "Reading '" + path + "' as project XML is not available yet");
    tvplatform::UiServices().MessageBox("'" + FileTitleFromPath(path) + "' cannot be imported: project XML files "
                                        "cannot be read yet.",
                                        "", tvplatform::MB_OK | tvplatform::MB_ICONERROR);
    return false;
}

bool ReadMpxHeaderSource(CProjectRecords& records)
{
    tvplatform::LogLine(3, "Reading MPX files is not available yet; the file is read as delimited text");
    return false;
}

void ReadMpxBodySource(CProjectRecords& records) {}
