#pragma once

#include "records/ProjReader.h"
#include "xml/XMLInput.h"

#include <string>
#include <string_view>

class CProjectDocument;

// The root handler of a native document's parse: the element "project" with its version and
// the children "proj", "webInfo", "printInfo", "filters", "pageLayouts", "views" and "baseline"
// handed to their owners in the document. Only direct children of "project" are taken; the
// content of a "baseline" is skipped.
class CProjectFileReader : public CXMLObject
{
public:
    // The reading states of the document: set before parsing, inside "project", and a file of a
    // later version.
    enum State : int { STATE_NONE = 0, STATE_INSIDE = 1, STATE_STARTING = 2, STATE_LATER_VERSION = 4 };
    static constexpr int kFileVersion = 5;

    explicit CProjectFileReader(CProjectDocument& document);

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnBegin(CXMLInputStream& input) override;

    bool WasProjRead() const { return m_proj.WasProjRead(); }
    // The name of the file's first element; empty before it was met.
    const std::string& GetRootElement() const { return m_rootElement; }

private:
    void ReadBaseline(CXMLInputStream& input);

    CProjectDocument& m_document;
    CProjReader m_proj;
    int m_projectDepth = 0;
    std::string m_rootElement;
};
