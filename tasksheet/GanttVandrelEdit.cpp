// The in-place editors of the Gantt pane: a callout's text, and the text cells of the bars
// (keyboard editing of a swim-lane chart). The editor remembers what it edits, the task by its
// key, so that its text goes to that task or, when a rebuild meanwhile put another task on the
// row, nowhere.
#include "tasksheet/GanttVandrel.h"

#include "chartviews/CalloutCommands.h"
#include "chartviews/CellEditorStart.h"
#include "document/ProjectDocument.h"
#include "grid/GridDefs.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "graphics/Font.h"
#include "grid/MyGridCtrl.h"
#include "platform/InPlaceEditors.h"
#include "platform/LogTarget.h"
#include "platform/SystemMetrics.h"
#include "records/ProjectRecords.h"
#include "styles/Annotation.h"
#include "styles/GridStyle.h"
#include "tasksheet/GanttBarKind.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* kSource = "GanttVandrel";

// The window the editors report to: the chart's owner, where the host hears its children
// (the chart passes on no notifications of its own children); the chart itself without one.
tvplatform::WindowHandle EditorParent(tvplatform::WindowHandle chart)
{
    const tvplatform::WindowHandle owner = tvplatform::ParentWindow(chart);
    return owner ? owner : chart;
}

// The width in pixels of a text in the editor's font, with a little room for the caret.
int EditorTextWidth(const tvplatform::EditorFontRequest& request, const std::string& text)
{
    const tvplatform::Font font(tvplatform::FontRecordOf(request));
    tvplatform::Bitmap surface(1, 1);
    tvplatform::DeviceContext dc(surface);
    dc.SelectFont(&font);
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectFont(nullptr);
    return width + 6;
}

} // namespace

tvplatform::IInPlaceEditors& CGanttVandrel::Editors() const
{
    CMyGridCtrl* grid = m_pOwner ? m_pOwner->GetGrid() : nullptr;
    return grid ? grid->InPlaceEditors() : tvplatform::NoInPlaceEditors();
}

void CGanttVandrel::BeginCalloutEdit(int firstChar)
{
    if (!m_pOwner || !m_currentItem || GetItemCategory(m_currentItem) != 2)
        return;
    CTaskSheetViewStyle* style = m_pOwner->GetTaskSheetViewStyle();
    CAnnotation* callout = style ? style->FindCallout(m_currentItem) : nullptr;
    if (!callout)
        return;
    // One editor at a time: an open one ends first, its text going where it belongs.
    if (m_editTarget && Editors().IsEditor(m_editTarget->editor))
        Editors().EndEdit(m_editTarget->editor);
    const ChartItemHandle item = m_currentItem;
    m_pOwner->EnsureCalloutVisible(item);
    // Scrolling hands the focus to the grid, which may take a focus cell and with it a current
    // row: the callout being edited stays the selection.
    if (m_currentItem != item || m_pOwner->m_nCurrentRow >= 0) {
        const ChartItemHandle remembered = m_rememberedHitItem;
        m_pOwner->SelectChartItem(item);
        m_rememberedHitItem = remembered;
    }
    // A typed character starts the text; F2 (0) and the mouse (1) open it as it is.
    const std::string text = firstChar > 1 ? std::string(1, static_cast<char>(firstChar)) : std::string();
    if (!style->BeginCalloutTextEdit(Editors(), item, GetSafeHwnd(), text))
        return;
    m_editing = true;
    SEditTarget target;
    target.editor = callout->m_editor;
    target.item = item;
    m_editTarget = target;
}

void CGanttVandrel::BeginCellEdit(int cell, int row, int firstChar, ChartPoint point)
{
    if (!m_pOwner)
        return;
    CTaskSheetViewStyle* style = m_pOwner->GetTaskSheetViewStyle();
    const CProjectRecords& records = m_pOwner->GetDocument().GetRecords();
    if (!style || row < 0 || row >= records.Rows().GetRowCount())
        return;
    m_editItem = ItemOfRow(row);
    ChartRect rect;
    if (!m_editItem || !GetItemRect(m_currentTextCell, m_editItem, rect))
        return;
    rect = {rect.left - 2, rect.top - 2, rect.right + 2, rect.bottom + 2};
    if (!(point.x == -1 && point.y == -1) &&
        !(point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom))
        return;
    const CGridStyle& grid = style->GetFieldGrid(GanttBarKindOfTask(records.Rows().GetRowTask(row)));
    const CCellStyle& cellStyle = grid.CellAt(cell);
    OpenCellEditor(row, cellStyle.m_field, cellStyle.m_format, firstChar, rect, cellStyle);
}

void CGanttVandrel::OpenCellEditor(int row, int field, int format, int firstChar, ChartRect rect,
                                   const CCellStyle& cell)
{
    if (!m_pOwner)
        return;
    CProjectDocument& document = m_pOwner->GetDocument();
    CProjectRecords& records = document.GetRecords();
    if (row < 0 || row >= records.Rows().GetRowCount() || field < 0 || field >= FID_BLANK ||
        records.IsRowFieldReadOnly(row, field, records.IsRowSummary(row) ? 1 : 0))
        return;
    if (m_editTarget && Editors().IsEditor(m_editTarget->editor))
        Editors().EndEdit(m_editTarget->editor);
    m_previousTextCell = m_currentTextCell;
    m_rememberedHitItem = m_editItem;

    std::string text = CellEditorStartText(static_cast<unsigned>(firstChar),
                                           [&] { return document.GetRowFieldText(row, field, format); });
    const tvplatform::EditorFontRequest font = CellEditorFont(
        cell, tvplatform::MulDiv(std::abs(cell.m_font.m_size), tvplatform::ScreenPixelsPerInchY(), 72));

    const tvplatform::EditorRect editorRect{rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1};
    const tvplatform::WindowHandle parent = EditorParent(GetSafeHwnd());
    tvplatform::WindowHandle editor = 0;
    std::vector<std::string> choices;
    bool exclusive = false;
    const bool summaryCode = records.IsRowSummary(row) && field == records.GetHierarchyCodeField();
    if (!summaryCode && records.ListFieldChoices(field, choices, row, exclusive, false) && !choices.empty()) {
        // No calendar of the task's own shows as the project's default entry.
        if (field == FID_CALENDAR && text.empty())
            text = records.GetDefaultCalendarText(row);
        tvplatform::ListRequest request;
        request.parent = parent;
        request.rect = editorRect;
        request.comboStyle = exclusive ? tvplatform::kComboDropDownList : tvplatform::kComboDropDown;
        request.id = kEditorId;
        request.row = m_currentTextCell;
        request.options = std::move(choices);
        request.text = text;
        request.firstChar = static_cast<unsigned>(firstChar);
        editor = Editors().CreateList(request);
    } else {
        tvplatform::EditRequest request;
        request.parent = parent;
        request.rect = editorRect;
        const bool date = records.GetFieldInputType(field, false) == IT_DATE && !records.IsFieldReadOnly(field, 0);
        request.style = date ? tvplatform::kEditLeft : tvplatform::kEditCenter;
        request.id = kEditorId;
        request.row = m_currentTextCell;
        request.text = text;
        request.firstChar = static_cast<unsigned>(firstChar);
        // The editor widens to the right until the text fits.
        request.rect.right = std::max(request.rect.right, request.rect.left + EditorTextWidth(font, text));
        editor = Editors().CreateEdit(request);
    }
    if (!editor)
        return;
    Editors().SetFontRequest(editor, font);
    m_editing = true;
    SEditTarget target;
    target.editor = editor;
    target.row = row;
    target.key = records.GetRowTaskKey(row);
    target.field = field;
    target.format = format;
    target.item = m_editItem;
    m_editTarget = target;
}

bool CGanttVandrel::HandleEditorNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record)
{
    if (header.id != kEditorId || header.code != GRN_ENDEDIT || !record)
        return false;
    const auto& info = *reinterpret_cast<const GridDispInfo*>(record);
    OnEditorEnd(info.item.text, static_cast<unsigned>(info.item.data));
    return true;
}

void CGanttVandrel::OnEditorEnd(const std::string& text, unsigned key)
{
    // What the editor was opened on, taken before anything the write changes.
    const std::optional<SEditTarget> target = std::exchange(m_editTarget, std::nullopt);
    m_rememberedHitItem = m_editItem;
    m_previousTextCell = m_currentTextCell;
    m_editing = false;
    if (key == 27 || !target || !m_pOwner)
        return;
    CProjectDocument& document = m_pOwner->GetDocument();
    CProjectRecords& records = document.GetRecords();
    CTaskSheetViewStyle* style = m_pOwner->GetTaskSheetViewStyle();
    if (target->row < 0) {
        if (!style || style->FindCalloutIndex(target->item) < 0) {
            tvplatform::LogLine(1, std::string(kSource) + ": the edited callout is gone; the text was dropped");
            return;
        }
        OnCalloutTextEdited(*style, target->item, document, text);
        return;
    }
    // The row must still show the task the editor was opened on: a rebuild meanwhile (an undo,
    // another view's edit) that put another task there drops the text.
    const int row = target->row;
    if (row >= records.Rows().GetRowCount() || records.GetRowTaskKey(row) != target->key) {
        tvplatform::LogLine(1, std::string(kSource) + ": the edited row shows another task now; the text was dropped");
        return;
    }
    std::string value = text;
    // The project's default entry means no calendar of the task's own.
    if (target->field == FID_CALENDAR && value == records.GetDefaultCalendarText(row))
        value.clear();
    if (!document.EditTaskField(row, target->field, value, target->format))
        m_pOwner->ShowInvalidValueMessage(target->field);
}
