#pragma once

#include "filters/FilterSpecificationManager.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <string>
#include <string_view>

// A document that holds only the manager's "filters" element, inside a "project" element.
inline std::string FiltersDocumentText(const CFilterSpecificationManager& manager)
{
    std::string text;
    CXMLOutputStream output(text);
    output.BeginElement("project");
    output.CloseStartTag();
    manager.Write(output);
    output.EndElement("project");
    return text;
}

// The root of a parse that reads a document's "filters" element into a manager, as the
// document's reader does (tests and the fuzz target).
class CFiltersElementRoot : public CXMLObject
{
public:
    explicit CFiltersElementRoot(CFilterSpecificationManager& manager) : m_manager(manager) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "filters")
            m_manager.OnBegin(input);
        return 0;
    }

private:
    CFilterSpecificationManager& m_manager;
};
