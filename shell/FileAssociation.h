#pragma once

#include <optional>
#include <string>
#include <vector>

class CRegistryKey;

// Which chart file was last saved for which data source (a plan of the other planning
// program, an MPX or text file, or the pseudo name of the active plan), so that opening a data
// source can open the chart file made from it. Each data source and each chart file occurs at
// most once; both compare ignoring case. Stored as the string values of the settings subkey
// "File Associations": name the data source, data the chart file's full path.
class CFileAssociation
{
public:
    virtual ~CFileAssociation() = default;

    // Empties the table and reads the subkey of the key's current path; values that are not
    // texts, and empty texts, are skipped; a later pair replaces earlier ones with the same data
    // source or chart file. A missing subkey leaves the table empty.
    void Load(CRegistryKey& key);
    // Writes the subkey anew (deleted with its tree first): one text value per pair.
    void Save(CRegistryKey& key) const;

    // Appends the pair (a chart file already present writes the assertion line; the pair is
    // added all the same).
    void Add(const std::string& chartFile, const std::string& dataSource);
    void RemoveChartFile(const std::string& path);
    void RemoveDataSource(const std::string& name);
    // What saving a document records: a linked document's pair replaces every pair of its data
    // source or chart file; an unlinked one (empty data source) removes its chart file's pairs.
    void RecordSave(const std::string& chartFile, const std::string& dataSource);

    std::optional<std::string> FindChartFile(const std::string& dataSource) const;
    std::optional<std::string> FindDataSource(const std::string& chartFile) const;

    size_t GetCount() const { return m_dataSources.size(); }
    const std::vector<std::string>& DataSources() const { return m_dataSources; }
    const std::vector<std::string>& ChartFiles() const { return m_chartFiles; }

private:
    bool InStep() const;
    // The partner of the first pair whose key (ignoring case) is the text.
    std::optional<std::string> FindPartner(const std::vector<std::string>& keys, const std::vector<std::string>& partners,
                                           const std::string& text) const;
    static void RemoveMatching(std::vector<std::string>& keys, std::vector<std::string>& others,
                               const std::string& text);

    std::vector<std::string> m_dataSources;
    std::vector<std::string> m_chartFiles;
};
