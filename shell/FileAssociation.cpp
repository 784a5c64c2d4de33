/*
 * Keeps pairs of data source and chart file in two parallel vectors, where equal indexes form a
 * pair. Every change must therefore touch both vectors at the same position. Uniqueness is not
 * enforced by Add: Load and RecordSave first remove pairs that clash on either side, then append.
 * Lookups are linear and ignore case.
 */
#include "shell/FileAssociation.h"

#include "platform/LogTarget.h"
#include "shell/Registry.h"
#include "values/Utf8.h"

namespace {
constexpr const char* kSubkey = "File Associations";
constexpr const char* kSource = "FileAssociation";
} // namespace

// Callers here ignore the result and call it for the check alone; their loops stop at the shorter
// vector, so a mismatch cannot index past an end.
bool CFileAssociation::InStep() const { return TV_CHECK_IN(kSource, m_dataSources.size() == m_chartFiles.size()); }

void CFileAssociation::RemoveMatching(std::vector<std::string>& keys, std::vector<std::string>& others,
                                      const std::string& text)
{
    const size_t common = std::min(keys.size(), others.size());
    // Runs from the back so that an erase shifts only entries already visited; the test before the
    // decrement keeps the unsigned index from wrapping at 0.
    for (size_t i = common; i-- > 0;) {
        if (EqualNoCase(keys[i], text)) {
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CFileAssociation::Load(CRegistryKey& key)
{
    m_dataSources.clear();
    m_chartFiles.clear();
    if (!key.EnterSubkey(kSubkey)) {
        // Leaving is paired with entering even when entering failed.
        key.LeaveSubkey();
        return;
    }
    // Position 0 means no more values; GetNextValueName moves it on, so it must be called on every
    // pass, before any continue.
    for (int position = key.HasValues() ? 1 : 0; position != 0;) {
        const std::string name = key.GetNextValueName(position);
        std::string data;
        key.GetStringValue(name, data);
        if (data.empty())
            continue;
        RemoveDataSource(name);
        RemoveChartFile(data);
        Add(data, name);
    }
    key.LeaveSubkey();
}

void CFileAssociation::Save(CRegistryKey& key) const
{
    InStep();
    // Without the delete, values of pairs removed since the last save would stay and return at the
    // next Load.
    key.DeleteSubkeyTree(kSubkey);
    key.EnterSubkey(kSubkey);
    const size_t common = std::min(m_dataSources.size(), m_chartFiles.size());
    for (size_t i = 0; i < common; ++i)
        key.SetStringValue(m_dataSources[i], m_chartFiles[i]);
    key.LeaveSubkey();
}

void CFileAssociation::Add(const std::string& chartFile, const std::string& dataSource)
{
    InStep();
    TV_CHECK_IN(kSource, !FindDataSource(chartFile));
    m_dataSources.push_back(dataSource);
    m_chartFiles.push_back(chartFile);
}

void CFileAssociation::RemoveChartFile(const std::string& path)
{
    InStep();
    RemoveMatching(m_chartFiles, m_dataSources, path);
}

void CFileAssociation::RemoveDataSource(const std::string& name)
{
    InStep();
    RemoveMatching(m_dataSources, m_chartFiles, name);
}

// With pairs A-x and B-y, saving chart x for source B drops B-y, then A-x, and leaves only B-x.
// Both removals come before Add, whose check expects the chart file to be absent.
void CFileAssociation::RecordSave(const std::string& chartFile, const std::string& dataSource)
{
    if (!dataSource.empty())
        RemoveDataSource(dataSource);
    RemoveChartFile(chartFile);
    if (!dataSource.empty())
        Add(chartFile, dataSource);
}

std::optional<std::string> CFileAssociation::FindPartner(const std::vector<std::string>& keys,
                                                         const std::vector<std::string>& partners,
                                                         const std::string& text) const
{
    InStep();
    const size_t common = std::min(keys.size(), partners.size());
    for (size_t i = 0; i < common; ++i)
        if (EqualNoCase(keys[i], text))
            return partners[i];
    return std::nullopt;
}

std::optional<std::string> CFileAssociation::FindChartFile(const std::string& dataSource) const
{
    return FindPartner(m_dataSources, m_chartFiles, dataSource);
}

std::optional<std::string> CFileAssociation::FindDataSource(const std::string& chartFile) const
{
    return FindPartner(m_chartFiles, m_dataSources, chartFile);
}
