#pragma once

#include "document/xml/KeptElement.h"
#include "document/xml/XMLInput.h"

#include <string>
#include <vector>

class CXMLOutputStream;

// One page layout as the manager holds it until the layout classes live here: its name, its
// changed flag and whether its frame has a fill.
struct SPageLayoutEntry {
    std::string name;
    int changed = 0;
    int frameFilled = 0;
};

// The document's page layouts. The "pageLayouts" element of a document is kept as it was read
// and written back unchanged (the layouts' settings do not live here yet); layout files are not
// loaded yet (LoadFolder loads nothing).
class CPrintStyleManager : public CXMLObject
{
public:
    int GetCount() const { return static_cast<int>(m_layouts.size()); }
    const SPageLayoutEntry* GetAt(int index) const;
    // Index of the layout of that name (exact); -1 when none.
    int FindByName(const std::string& name) const;
    std::vector<std::string> GetLayoutNames() const;
    void RemoveAll();
    // Fills an empty list with the layout "Default" (the assertion line when it is not empty).
    void CreateDefaultLayout();
    // Every layout's frame gets no fill; an empty list first gets the default layout.
    void ClearFrameFills();
    // Loads the page-layout files of a folder; none are loaded yet, so the answer is false.
    bool LoadFolder(const std::string& folder, int onlyNew);
    // Offers to save the changed layouts; closing may always go on.
    int PromptSaveChangedLayouts() { return 1; }

    // Writes "pageLayouts": the element as read, else (a new document) the layouts held.
    void WriteXml(CXMLOutputStream& stream, int writeAll) const;
    // The document's "pageLayouts" element starts.
    void OnBegin(CXMLInputStream& input) override;

private:
    std::string GeneratedXml() const;

    std::vector<SPageLayoutEntry> m_layouts;
    CKeptElement m_kept; // the element as read; empty for a new document
};
