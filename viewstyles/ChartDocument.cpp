/*
 * Gives chart views row-based access to a project's records and grouping. The document holds a
 * reference to the records, which must outlive it, and the row helpers forward to them, so an
 * answer follows the working set as it stands at the time of the call. Row numbers should not be
 * kept across a rebuild of that set.
 */
#include "viewstyles/ChartDocument.h"

#include "fielddefs/FieldSet.h"
#include "platform/AppServices.h"
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"

#include <algorithm>

CChartDocument::CChartDocument(CProjectRecords& records) : m_records(records) {}

CChartDocument::~CChartDocument() = default;

// The method is const but hands out a changeable grouping, the one held by the records' working
// set.
CGroupSpec& CChartDocument::GetGroupSpec() const { return m_records.Rows().WorkingSet().GroupSpec(); }

void CChartDocument::CreateWorkingTaskSet(CGroupSpec&) {}

int CChartDocument::GetRowCount() const { return m_records.Rows().GetRowCount(); }

std::string CChartDocument::GetRowFieldText(int row, int field, int format) const
{
    return m_records.GetRowFieldText(row, field, format);
}

int CChartDocument::GetRowTaskId(int row) const
{
    const CTaskData* task = m_records.Rows().GetRowTask(row);
    return task ? task->Id() : 0;
}

bool CChartDocument::IsNonSummaryRow(int row) const
{
    const CTaskData* task = m_records.Rows().GetRowTask(row);
    // A row without a task counts as non-summary. The test reads a bit of the style key, whereas
    // IsSummaryRow asks the records.
    return !task || (task->GetStyleKey() & kStyleKeySummaryBit) == 0;
}

bool CChartDocument::IsSummaryRow(int row) const { return m_records.IsRowSummary(row); }

int CChartDocument::GetRowLevel(int row) const { return m_records.GetRowLevel(row); }

std::string CChartDocument::FormatRowField(const CFieldSet& fields, int row) const
{
    return m_records.GetRowFormattedText(row, fields);
}

std::string CChartDocument::GetRowTaskKeyText(int row) const
{
    // The key is written as a signed number: 0xFFFFFFFF becomes "-1".
    return std::to_string(static_cast<std::int32_t>(m_records.GetRowTaskKey(row)));
}

std::string CChartDocument::GetFieldTitlesLine(const CFieldSet& fields, bool legendMode, bool keepBlanks) const
{
    // Keys and labels are read in parallel, so the shorter list sets the number of entries.
    const std::size_t count = std::min(fields.GetKeys().size(), fields.GetLabels().size());
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
        // The tab is added before the blank entry's early exit, so blank entries keep their place
        // in the line.
        if (i > 0)
            line += '\t';
        const std::uint32_t key = fields.GetKeys()[i];
        const std::string& label = fields.GetLabels()[i];
        const int field = CFieldSet::KeyField(key);
        if (!keepBlanks && field == FID_BLANK) {
            line += label.empty() ? std::string(" ") : label;
            continue;
        }
        const std::string title = m_records.FieldDisplayTitle(field, false);
        if (!legendMode || label.empty()) {
            line += title;
            continue;
        }
        const bool legendField = field == 249 || field == 250;
        const std::string separator = legendField ? "\r\n" : "";
        // With title "Start" and label "From ", the part is "From Start", or "StartFrom " when the
        // label goes after.
        line += CFieldSet::KeyLabelAfter(key) ? title + separator + label : label + separator + title;
    }
    return line;
}

tvplatform::IAppServices& ChartProfile(const CChartDocument* document)
{
    return document ? document->GetRecords().Services().App() : tvplatform::NoAppServices();
}
