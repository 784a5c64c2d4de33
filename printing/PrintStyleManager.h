#pragma once

#include "printing/PrintStyle.h"
#include "xml/XMLInput.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CXMLOutputStream;
namespace tvplatform {
class IUiServices;
}

// The document's page layouts, in list order, with names unique under exact comparison. The
// list is stored in the document as "pageLayouts"; each layout can also live as a page-layout
// file (".tvp": one "pageLayoutSpec" element, the layout's name being the file's title) in the
// library folder, from which new documents take their layouts.
class CPrintStyleManager : public CXMLObject
{
public:
    CPrintStyleManager();
    ~CPrintStyleManager() override;
    CPrintStyleManager(const CPrintStyleManager&) = delete;
    CPrintStyleManager& operator=(const CPrintStyleManager&) = delete;

    int GetCount() const { return static_cast<int>(m_layouts.size()); }
    // The layout at an index; out of range: the assertion line and null.
    CPrintStyle* GetAt(int index);
    const CPrintStyle* GetAt(int index) const;
    // Index of the first layout of that name (exact); -1 when none.
    int FindByName(const std::string& name) const;
    std::vector<std::string> GetLayoutNames() const;
    void RemoveAll();

    // The wanted name when it holds something besides blanks and line feeds and is a valid file
    // name, else "Page Layout"; when another layout than the one at `exclude` has it, the first
    // of "name 1", "name 2", ... that no layout has.
    std::string MakeUniqueName(const std::string& wanted, int exclude) const;
    // Appends a layout with default settings named "Page Layout", "Page Layout 1", ...
    CPrintStyle* AddNewLayout();
    // Fills an empty list with the layout "Default" (the assertion line when it is not empty).
    void CreateDefaultLayout();
    // Every layout's frame gets no fill; an empty list first gets the default layout.
    void ClearFrameFills();

    // Appends the layouts of the folder's page-layout files (".tvp" in any case), in name
    // order; with onlyNew only files whose title names no layout yet, under the wait cursor of
    // the user interface. The number loaded.
    int LoadFolder(tvplatform::IUiServices& ui, const std::string& folder, int onlyNew);
    // Appends the layout of one page-layout file, named after the file's title (made unique).
    // A file that cannot be read, is malformed or holds no page layout leaves the list as it
    // was and gives false; GetLoadError() then says why.
    bool LoadLayoutFile(const std::filesystem::path& path);
    const std::string& GetLoadError() const { return m_loadError; }
    // Offers to save the changed layouts; closing may always go on.
    int PromptSaveChangedLayouts() { return 1; }

    // Writes "pageLayouts" with every layout under its name.
    void WriteXml(CXMLOutputStream& stream, int writeAll) const;
    // The document's "pageLayouts" element starts: the list is emptied and filled from it.
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

private:
    // Appends a layout for a "pageLayout" or "pageLayoutSpec" start tag and lets it read itself.
    CPrintStyle* ReadLayout(CXMLInputStream& input);

    std::vector<std::unique_ptr<CPrintStyle>> m_layouts;
    std::string m_loadError;
    int m_readDepth = -1; // the reader's depth inside "pageLayouts"; -1 when reading a file
};

// Writes one page-layout file through a safe save: the declaration line, the layout's element
// without "id" and with only the settings that differ from the defaults, one line feed; a
// failure is reported to the user interface.
bool SavePageLayoutFile(tvplatform::IUiServices& ui, const std::filesystem::path& path, const CPrintStyle& layout);
