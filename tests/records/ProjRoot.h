#pragma once

#include "records/ProjReader.h"
#include "xml/XMLInput.h"

#include <string_view>

// The document's part in reading a native document: hands "proj" to the records' reader.
struct SProjRoot : CXMLObject {
    explicit SProjRoot(CProjReader& reader) : proj(reader) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "proj")
            proj.OnBegin(input);
        return 0;
    }
    CProjReader& proj;
};
