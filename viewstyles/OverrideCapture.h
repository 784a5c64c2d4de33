#pragma once

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <string>

// An override element ("wbs_diff", "nd_diff") being read: the extractor copies it into the
// text through the stream.
struct SOverrideCapture
{
    std::string text;
    CXMLOutputStream stream{text};
    CXMLExtractorObject extractor{stream};
};

// Writes a style's override text into the element being written as it is, after a new line.
// A text that does not parse would spoil the file: it is left out with a log line naming the
// chart kind ("WBS", "network").
void WriteStoredOverrides(CXMLOutputStream& stream, const std::string& overrides, std::string_view chartKind);
