/*
 * Owns the document's filters as an ordered list and keeps their names distinct when filters are
 * added, copied, renamed or read from XML. Lookups by name or address give an index, and that
 * index holds only until the list changes. The filters themselves sit on the heap, so references
 * to them survive growth of the list. In XML the manager takes "filter" elements at m_childDepth
 * and hands the content of each to the new filter, which becomes the active handler.
 */
#include "filters/FilterSpecificationManager.h"

#include "filters/FilterOperators.h"
#include "platform/LogTarget.h"
#include "values/FileNames.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include "xml/XMLOutput.h"

void MakeBuiltInFilter(int index, CFilterSpecification& filter)
{
    filter.Reset();
    if (!TV_CHECK(index >= 0 && index <= 4))
        index = 0;
    struct STest {
        int field;
        int op;
        const char* value;
    };
    struct SBuiltIn {
        const char* name;
        STest tests[2];
        int testCount;
    };
    // An operator is an index within the family of the field's type. FOP_EQUALS is 0, which means
    // equals in all four families, but FOP_IS_NA (7) has its meaning only for a date field; on a
    // text field 7 would be FOP_HAS_NO_DATA.
    static const SBuiltIn kBuiltIns[] = {
        {"Critical", {{FID_CRITICAL, FOP_EQUALS, "yes"}, {}}, 1},
        {"Milestones", {{FID_MILESTONE, FOP_EQUALS, "yes"}, {}}, 1},
        {"Not Started", {{FID_ACTUAL_START, FOP_IS_NA, ""}, {}}, 1},
        {"In Progress", {{FID_ACTUAL_START, FOP_NOT_NA, ""}, {FID_ACTUAL_FINISH, FOP_IS_NA, ""}}, 2},
        {"Completed", {{FID_PERCENT_COMPLETE, FOP_EQUALS, "100%"}, {}}, 1},
    };
    const SBuiltIn& builtIn = kBuiltIns[index];
    filter.m_name = builtIn.name;
    // testCount keeps the empty second row of the single-test filters from being added as a test.
    for (int i = 0; i < builtIn.testCount; ++i)
        CFilterTest::InitSimple(builtIn.tests[i].field, builtIn.tests[i].op, builtIn.tests[i].value, filter.AddTest());
}

CFilterSpecificationManager::CFilterSpecificationManager(const CProjectServices& services) : m_services(services) {}

CFilterSpecificationManager::~CFilterSpecificationManager() = default;

CFilterSpecification* CFilterSpecificationManager::GetFilter(int index) const
{
    if (!TV_CHECK(index >= 0 && index < GetCount()))
        return nullptr;
    return m_filters[static_cast<std::size_t>(index)].get();
}

// The comparison is exact, so "critical" does not find "Critical".
int CFilterSpecificationManager::FindFilterByName(std::string_view name) const
{
    for (std::size_t i = 0; i < m_filters.size(); ++i)
        if (m_filters[i]->m_name == name)
            return static_cast<int>(i);
    return -1;
}

int CFilterSpecificationManager::IndexOfFilter(const CFilterSpecification* filter) const
{
    for (std::size_t i = 0; i < m_filters.size(); ++i)
        if (m_filters[i].get() == filter)
            return static_cast<int>(i);
    return -1;
}

// Ownership passes to the caller, and ignoring the result deletes the filter. Later filters move
// down by one index. An index out of range, such as the -1 that IndexOfFilter gives RemoveFilter
// for a foreign filter, yields null.
std::unique_ptr<CFilterSpecification> CFilterSpecificationManager::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto taken = std::move(m_filters[static_cast<std::size_t>(index)]);
    m_filters.erase(m_filters.begin() + index);
    return taken;
}

std::unique_ptr<CFilterSpecification> CFilterSpecificationManager::RemoveFilter(const CFilterSpecification* filter)
{
    return RemoveAt(IndexOfFilter(filter));
}

CFilterSpecification& CFilterSpecificationManager::Append(std::unique_ptr<CFilterSpecification> filter)
{
    m_filters.push_back(std::move(filter));
    return *m_filters.back();
}

void CFilterSpecificationManager::GetFilterNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const auto& filter : m_filters)
        names.push_back(filter->m_name);
}

// ignoreIndex is for a filter that is already in the list and must not clash with itself; -1
// ignores none. An unusable name is replaced by "Filter" before the check.
std::string CFilterSpecificationManager::MakeUniqueName(std::string_view name, int ignoreIndex) const
{
    const std::string base = IsUsableItemName(name) ? std::string(name) : std::string("Filter");
    bool taken = false;
    for (std::size_t i = 0; i < m_filters.size() && !taken; ++i)
        taken = static_cast<int>(i) != ignoreIndex && m_filters[i]->m_name == base;
    if (!taken)
        return base;
    return NumberedUniqueName(base, [this](const std::string& candidate) { return FindFilterByName(candidate) >= 0; });
}

// A new filter starts with the test of the first built-in one, so it is never empty; only the name
// is replaced.
CFilterSpecification& CFilterSpecificationManager::AddNewFilter()
{
    auto filter = std::make_unique<CFilterSpecification>();
    MakeBuiltInFilter(0, *filter);
    filter->m_name = MakeUniqueName("Filter", -1);
    return Append(std::move(filter));
}

CFilterSpecification& CFilterSpecificationManager::CopyFilter(const CFilterSpecification& filter)
{
    // The prepared expression is not copied, so the copy needs its own PrepareExpression before
    // use.
    auto copy = std::make_unique<CFilterSpecification>(filter);
    copy->m_changed = false;
    copy->m_name = MakeUniqueName("Copy of " + filter.m_name, -1);
    return Append(std::move(copy));
}

bool CFilterSpecificationManager::RenameFilter(CFilterSpecification& filter, const std::string& name)
{
    if (!IsUsableItemName(name))
        return false;
    const int holder = FindFilterByName(name);
    // A filter may be given the name it already has; only another holder blocks the change.
    if (holder >= 0 && m_filters[static_cast<std::size_t>(holder)].get() != &filter)
        return false;
    filter.m_name = name;
    return true;
}

void CFilterSpecificationManager::CreateBuiltInFilters()
{
    // The built-in names are appended without a uniqueness check, which is sound only in an empty
    // list.
    if (!TV_CHECK(m_filters.empty()))
        return;
    for (int i = 0; i < 5; ++i) {
        auto filter = std::make_unique<CFilterSpecification>();
        MakeBuiltInFilter(i, *filter);
        Append(std::move(filter));
    }
}

void CFilterSpecificationManager::ClearChangedFlags()
{
    for (auto& filter : m_filters)
        filter->m_changed = false;
}

int CFilterSpecificationManager::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name != "filter" || input.GetDepth() != m_childDepth)
        return 0;
    CFilterSpecification& filter = Append(std::make_unique<CFilterSpecification>());
    filter.OnBegin(input);
    // The name is known only after OnBegin has read the attribute, and by then the filter is last
    // in the list, hence the ignored index. The second of two filters with equal names gets a
    // numbered one.
    filter.m_name = MakeUniqueName(filter.m_name, GetCount() - 1);
    return 0;
}

void CFilterSpecificationManager::OnBegin(CXMLInputStream& input)
{
    input.PushHandler(*this);
    m_pushed = true;
    m_childDepth = input.GetDepth() + 1;
}

void CFilterSpecificationManager::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // m_pushed is set only by OnBegin. When a filter file is parsed with the manager as the direct
    // handler, nothing was pushed here, so nothing may be popped.
    if (m_pushed && input.GetDepth() == m_childDepth && name == "filters") {
        input.PopHandler();
        m_pushed = false;
        m_childDepth = 0;
    }
}

// An empty list writes no element and still counts as success. After the first failure the
// remaining filters are skipped.
bool CFilterSpecificationManager::Write(CXMLOutputStream& output) const
{
    if (m_filters.empty())
        return true;
    bool ok = output.BeginElement("filters") && output.CloseStartTag();
    for (const auto& filter : m_filters)
        ok = ok && filter->Write(output, true);
    return ok && output.EndElement("filters");
}
