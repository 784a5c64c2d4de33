#pragma once

#include "viewstyles/ViewManager.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <string>
#include <string_view>

// The manager's "views" element as the document writes it.
inline std::string ViewsElementText(const CViewManager& manager, int allValues = 0, int ensureWbsView = 0)
{
    std::string text;
    CXMLOutputStream stream(text);
    manager.WriteXml(stream, allValues, ensureWbsView);
    return text;
}

// The root of a parse that hands a document's "views" element to a manager, as the document's
// reader does (tests, the benchmark and the fuzz target).
struct SViewsElementRoot : CXMLObject {
    explicit SViewsElementRoot(CViewManager& manager) : views(manager) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "views")
            views.OnBegin(input);
        return 0;
    }
    CViewManager& views;
};

// Reads a text holding a "views" element into the manager; the parse's result.
inline bool ReadViewsElement(CViewManager& manager, std::string_view text)
{
    SViewsElementRoot root(manager);
    CXMLInputStream input;
    return input.ParseBuffer(text, root);
}
