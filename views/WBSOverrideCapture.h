#pragma once

#include "document/xml/XMLInput.h"
#include "document/xml/XMLOutput.h"
#include "views/WBSViewStyle.h"

#include <string>

// A "wbs_diff" element being read: the extractor copies it into the text through the stream.
struct CWBSViewStyle::SOverrideCapture
{
    std::string text;
    CXMLOutputStream stream{text};
    CXMLExtractorObject extractor{stream};
};
