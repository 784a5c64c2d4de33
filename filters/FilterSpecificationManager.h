#pragma once

#include "filters/FilterSpecification.h"
#include "records/ProjectServices.h"
#include "xml/XMLInput.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXMLOutputStream;

// The filters of one document, in order, each with a name unique within the document that is
// also a valid file name (the name of its library file). The manager owns its filters; one
// taken out is handed to the caller. As an XML handler it reads the "filters" element of a
// document or, as the root of a parse, the one "filter" element of a filter file.
class CFilterSpecificationManager : public CXMLObject
{
public:
    // The services are the project's: filter files are found through its profile, and the
    // wait cursor, messages and questions of the library go to its user interface.
    explicit CFilterSpecificationManager(const CProjectServices& services);
    ~CFilterSpecificationManager() override;
    CFilterSpecificationManager(const CFilterSpecificationManager&) = delete;
    CFilterSpecificationManager& operator=(const CFilterSpecificationManager&) = delete;

    const CProjectServices& Services() const { return m_services; }
    int GetCount() const { return static_cast<int>(m_filters.size()); }
    // The filter at the index; an index out of range writes the assertion line and gives null.
    CFilterSpecification* GetFilter(int index) const;
    // Index of the first filter of exactly that name (case matters), -1 when none.
    int FindFilterByName(std::string_view name) const;
    int IndexOfFilter(const CFilterSpecification* filter) const;
    // Take a filter out and hand it to the caller; null for an index out of range or a
    // filter the manager does not hold.
    std::unique_ptr<CFilterSpecification> RemoveAt(int index);
    std::unique_ptr<CFilterSpecification> RemoveFilter(const CFilterSpecification* filter);
    // Appends a filter as it is (no naming step) and returns it.
    CFilterSpecification& Append(std::unique_ptr<CFilterSpecification> filter);
    void GetFilterNames(std::vector<std::string>& names) const;

    // A name no other filter has: the given name when it is a valid file name with more than
    // blanks and line feeds, else "Filter"; when a filter other than the one at ignoreIndex
    // (-1: none) has it, the first of "name 1", "name 2", ... that no filter has.
    std::string MakeUniqueName(std::string_view name, int ignoreIndex) const;
    // Appends a filter with the test "Critical" equals yes, named "Filter" or "Filter n".
    CFilterSpecification& AddNewFilter();
    // Appends a copy (tests and name, changed flag clear) named "Copy of " and the name.
    CFilterSpecification& CopyFilter(const CFilterSpecification& filter);
    // False, name unchanged, for an empty or blank name, an invalid file name or the name of
    // another filter. The caller marks the filter changed.
    bool RenameFilter(CFilterSpecification& filter, const std::string& name);
    // The five built-in filters, on an empty manager (the assertion line otherwise).
    void CreateBuiltInFilters();
    void ClearChangedFlags();

    // Filter files (FilterLibrary.cpp).
    // Reads one filter file; the new filter is named after the file (made unique). False, with
    // nothing added, when the file cannot be read, is malformed or holds no filter.
    bool ReadFilterFile(const std::filesystem::path& path);
    // Reads the folder's ".tvf" files (suffix in any case) in case-insensitive order of their
    // names; with onlyMissing, only files whose title no filter has as its name. The number of
    // files read.
    int LoadFilterFolder(const std::filesystem::path& folder, bool onlyMissing);
    // Reads "library folder/fileName.tvf"; the new filter takes filterName exactly and the
    // filter that had that name before is removed. False, nothing changed, on failure.
    bool LoadFilterFile(const std::string& fileName, const std::string& filterName);
    // The filters of a new document: the library folder's files, else the shipped defaults'
    // files, else the built-in filters.
    void LoadFiltersForNewDocument();
    // After a document's "filters" element was read: the library filters whose names the
    // document does not use, else (still empty) the built-in filters.
    void LoadLibraryFiltersAfterRead();
    // The closing step: saves the changed filters to the library as the "SaveViews" setting
    // says (0 without asking, 2 asking for each, other values not at all). Returns true.
    bool SaveChangedFilters();

    // XML.
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnBegin(CXMLInputStream& input) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;
    // The "filters" element with a named "filter" per filter; nothing when empty.
    bool Write(CXMLOutputStream& output) const;

    std::vector<std::unique_ptr<CFilterSpecification>> m_filters;

private:
    // Parses a filter file; on success the added filter is returned, on failure everything the
    // read added is removed again and null returned.
    CFilterSpecification* ParseFilterFile(const std::filesystem::path& path);

    CProjectServices m_services;
    int m_childDepth = 0;    // reader depth of the "filter" elements this manager reads
    bool m_pushed = false;   // pushed by OnBegin (a document), not the root of a file's parse
};

// Makes built-in filter 0-4 ("Critical", "Milestones", "Not Started", "In Progress",
// "Completed") in the filter, which is reset first; another index writes the assertion line
// and gives filter 0.
void MakeBuiltInFilter(int index, CFilterSpecification& filter);
