/*
 * Passes stored override text on to an output stream only after a trial parse has accepted it, and
 * otherwise logs the parser's error.
 */
#include "viewstyles/OverrideCapture.h"

#include "values/LogStream.h"

#include <sstream>

void WriteStoredOverrides(CXMLOutputStream& stream, const std::string& overrides, std::string_view chartKind)
{
    if (overrides.empty())
        return;
    // Only the verdict of the parse counts; the stored text itself is written.
    CXMLObject nothing;
    CXMLInputStream check;
    if (check.ParseBuffer(overrides, nothing)) {
        stream.WriteNewLine();
        stream.Write(overrides);
        return;
    }
    if (LogLevel() < LOG_ERROR)
        return;
    std::ostringstream line;
    LogLinePrefix(LOG_ERROR, line) << "Per-task formats of a " << chartKind << " view not saved ("
                                   << check.GetErrorText() << ")";
    LogFlushLine(line);
}
