#pragma once

#include "values/TaskKey.h"

#include <string>

class CFieldSet;
class CGroupSpec;
class CProjectRecords;
namespace tvplatform {
class IAppServices;
}

// The document as the chart views' model reads it: its records and grouping, the building of
// the working task set, and the row helpers that read one row of that set (a working-set row
// index, or a full-list index while the set has no rows). The document class derives from it;
// the helpers keep no state of their own.
class CChartDocument
{
public:
    explicit CChartDocument(CProjectRecords& records);
    virtual ~CChartDocument();
    CChartDocument(const CChartDocument&) = delete;
    CChartDocument& operator=(const CChartDocument&) = delete;

    CProjectRecords& GetRecords() const { return m_records; }
    // The project's own grouping, used by the views that do not group independently.
    CGroupSpec& GetGroupSpec() const;
    // Builds the records' working task set from a grouping (the grouping remembers the rows
    // built). Here the set is left as it stands (the caller's rows, or none); the project
    // document builds it through the records.
    virtual void CreateWorkingTaskSet(CGroupSpec& spec);

    // ---- Row helpers -----------------------------------------------------------------------
    // Rows of the working set, or all tasks when it has none.
    int GetRowCount() const;
    // The display text of one field of the row's task in a text format.
    std::string GetRowFieldText(int row, int field, int format) const;
    // The task ID (field 23) of the row's task; 0 for a row outside the set.
    int GetRowTaskId(int row) const;
    // True unless the row's task exists and its style key marks a summary.
    bool IsNonSummaryRow(int row) const;
    // The Summary flag of the row's task; false for a row outside the set.
    bool IsSummaryRow(int row) const;
    // The row's level in the working set, else its task's outline level; 0 for no row.
    int GetRowLevel(int row) const;
    // The row's text through a field set: one tab-separated part per entry, the parts a box's
    // cells address by their text index.
    std::string FormatRowField(const CFieldSet& fields, int row) const;
    // The row's task key as decimal text.
    std::string GetRowTaskKeyText(int row) const;

    // One line of the titles of a field set's entries, separated by tabs: a field's title
    // with the user's alias; Blank entries (unless blanks are kept) their own label or one
    // blank. In legend mode each title carries its entry's label on the label's side (for
    // the legend fields 249 and 250 on a line of its own).
    std::string GetFieldTitlesLine(const CFieldSet& fields, bool legendMode, bool keepBlanks) const;

    // Without working-set rows, charts restore the records' saved outline state (set) or
    // the grouping's (clear).
    bool m_restoreRecordsOutline = false;

private:
    CProjectRecords& m_records;
};

// The profile the document's project was given (the chart fonts' text padding lives there);
// without a document, none (every setting at its default).
tvplatform::IAppServices& ChartProfile(const CChartDocument* document);
