/*
 * Swaps a sheet's complete column table and cell selection between two captured states. Capture
 * fills the states, Write puts one back, and Do and Undo add the field refresh, the broadcasts and
 * the changed marks around it. The style is looked up anew on each call instead of being held by
 * pointer.
 */
#include "tasksheet/FormatSheetColumnsAction.h"

#include "document/NetworkStyleActivation.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "tasksheet/SelectCellsHint.h"

CFormatSheetColumnsAction::CFormatSheetColumnsAction(CTaskSheetViewStyle* style) : m_style(style) {}

void CFormatSheetColumnsAction::Capture(const CTaskSheetViewStyle& style, int before)
{
    SColumns& columns = before ? m_before : m_after;
    columns.fields = style.m_colFields;
    columns.titles = style.m_colTitles;
    columns.formats = style.m_colFormats;
    columns.titleAligns = style.m_colTitleAligns;
    columns.dataAligns = style.m_colDataAligns;
    columns.widths = style.m_colWidths;
    columns.wraps = style.m_colWraps;
}

void CFormatSheetColumnsAction::SetSelections(std::vector<std::uint64_t> before, std::vector<std::uint64_t> after)
{
    m_beforeSelection = std::move(before);
    m_afterSelection = std::move(after);
}

void CFormatSheetColumnsAction::Write(CTaskSheetViewStyle& style, const SColumns& columns)
{
    // The seven lists run in parallel: entry 2 of each describes the third column. They have to be
    // replaced together.
    style.m_colFields = columns.fields;
    style.m_colTitles = columns.titles;
    style.m_colFormats = columns.formats;
    style.m_colTitleAligns = columns.titleAligns;
    style.m_colDataAligns = columns.dataAligns;
    style.m_colWidths = columns.widths;
    style.m_colWraps = columns.wraps;
}

void CFormatSheetColumnsAction::Do(CProjectDocument* document)
{
    CTaskSheetViewStyle* style = m_style.Find<CTaskSheetViewStyle>(document);
    // Leaves before anything is changed, m_firstDo included.
    if (!style)
        return;
    if (!m_firstDo) {
        // Called before the table is written; the code it returns is the one to broadcast.
        const int code = BeginStyleChange(document, style, HINT_COLUMNS_CHANGED);
        Write(*style, m_after);
        document->FetchUsedFieldsFromPlan();
        document->BroadcastUpdate(code);
    }
    // Comes after the column broadcast on a redo, so that the cells are selected in the new table.
    BroadcastCellSelection(*document, m_afterSelection);
    document->SetModifiedFlag(true);
    style->m_changed = 1;
    // On the first Do this is the only fetch, as the branch above is skipped.
    document->FetchUsedFieldsFromPlan();
    // From now on Do is a redo and has to write the after table itself.
    m_firstDo = 0;
}

void CFormatSheetColumnsAction::Undo(CProjectDocument* document)
{
    CTaskSheetViewStyle* style = m_style.Find<CTaskSheetViewStyle>(document);
    if (!style)
        return;
    const int code = BeginStyleChange(document, style, HINT_COLUMNS_CHANGED);
    document->SetModifiedFlag(true);
    style->m_changed = 1;
    // The old table and its fields are in place before the broadcast, and the old selection
    // follows last.
    Write(*style, m_before);
    document->FetchUsedFieldsFromPlan();
    document->BroadcastUpdate(code);
    BroadcastCellSelection(*document, m_beforeSelection);
}
