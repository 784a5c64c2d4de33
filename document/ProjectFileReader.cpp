/*
 * Reads the top level of a project file as the XML parser reports each element. The root's name
 * and version decide whether parsing goes on, and the outcome is kept in the document's reading
 * state, which gates everything that follows. Direct children then go to the objects that read
 * them, or have a few attributes stored here.
 */
#include "document/ProjectFileReader.h"

#include "document/ProjectDocument.h"

CProjectFileReader::CProjectFileReader(CProjectDocument& document)
    : m_document(document), m_proj(document.GetRecords())
{
}

int CProjectFileReader::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // A reference, so the state set here remains in the document after the reader is gone.
    int& state = m_document.m_readingState;
    if (state == STATE_NONE || state == STATE_STARTING) {
        if (input.GetDepth() != 0)
            return 0;
        m_rootElement = name;
        // Another first element makes the file no native document: nothing more to read.
        if (name != "project") {
            input.SetStopFlag();
            return 0;
        }
        int version = 0;
        // With kFileVersion at 5, version 6 stops as STATE_LATER_VERSION, while 5 goes on to
        // STATE_INSIDE.
        const char* text = input.FindAttribute("version");
        // A missing or non-numeric version reads as one this program writes.
        if (text && input.GetIntAttribute("version", version) && version > kFileVersion) {
            state = STATE_LATER_VERSION;
            input.SetStopFlag();
            return 0;
        }
        m_projectDepth = input.GetDepth();
        state = STATE_INSIDE;
        return 0;
    }
    // The root sits at depth 0, so elements are taken at depth 1 only; a "views" nested deeper is
    // passed over.
    if (state != STATE_INSIDE || input.GetDepth() != m_projectDepth + 1)
        return 0;
    if (name == "proj")
        m_proj.OnBegin(input);
    else if (name == "views")
        m_document.GetViewManager().OnBegin(input);
    else if (name == "filters")
        m_document.GetFilterManager().OnBegin(input);
    else if (name == "pageLayouts")
        m_document.m_pageLayouts.OnBegin(input);
    else if (name == "printInfo")
        m_document.m_pageInfo.ReadXml(input);
    else if (name == "webInfo")
        OnBegin(input);
    else if (name == "baseline")
        ReadBaseline(input);
    return 0;
}

void CProjectFileReader::OnBegin(CXMLInputStream& input)
{
    input.GetStringAttribute("template", m_document.m_webTemplate);
    input.GetStringAttribute("folder", m_document.m_webFolder);
    input.GetStringAttribute("basename", m_document.m_webBaseName);
}

void CProjectFileReader::ReadBaseline(CXMLInputStream& input)
{
    std::string id;
    if (!input.GetStringAttribute("id", id))
        return;
    if (id == "rollup") {
        m_document.m_rollupBaseline.m_id = id;
    } else if (id == "full") {
        m_document.m_fullBaseline.m_id = id;
    } else if (id == "current") {
        // Only "current" creates its object here, replacing an earlier one; an unknown id stores
        // nothing.
        m_document.m_currentBaseline = std::make_unique<SavedBaseline>();
        m_document.m_currentBaseline->m_id = id;
    }
}
