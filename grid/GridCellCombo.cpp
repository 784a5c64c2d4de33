/*
 * Runs the in-place list editor of a cell. Edit gathers colours, text and options into a request
 * and passes the created window to TakeEditor; GetEditWnd and EndEdit then work on that window
 * through m_pEditWnd. Drawing and the click test share the drop button's rules with the date-time
 * cell.
 */
#include "grid/GridCellCombo.h"

#include "grid/GridCellDropButton.h"
#include "grid/GridCtrl.h"
#include "platform/InPlaceEditors.h"

const GridCellClass& CGridCellCombo::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellCombo", [] { return std::unique_ptr<CGridCellBase>(new CGridCellCombo); }};
    return cellClass;
}

int CGridCellCombo::SetOptions(const std::vector<std::string>& options)
{
    m_Strings.clear();
    m_Strings.insert(m_Strings.end(), options.begin(), options.end());
    return static_cast<int>(m_Strings.size());
}

tvplatform::WindowHandle CGridCellCombo::GetEditWnd() const
{
    if (!m_bEditing || !m_pEditWnd)
        return 0;
    return Editors().EditPart(m_pEditWnd);
}

bool CGridCellCombo::Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd)
{
    // This comes first because it cuts the button's strip off rect, which keeps the cell drawn
    // next to the left of the button.
    DrawCellDropButton(*this, dc, rect);
    // The editor shows the text while it runs.
    return DrawBlank(IsFocused() && IsEditing(), dc, row, col, rect, eraseBkgnd);
}

bool CGridCellCombo::GetTextRect(tvplatform::RectI& rect)
{
    TopMargin(rect);
    return CGridCell::GetTextRect(rect);
}

bool CGridCellCombo::Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id, unsigned firstChar)
{
    if (!m_pGrid)
        return false;
    m_bEditing = true;
    tvplatform::ListRequest request;
    request.parent = m_pGrid->GetSafeHwnd();
    request.rect = {rect.left, rect.top, rect.right, rect.bottom};
    request.comboStyle = m_dwStyle;
    request.id = id;
    request.row = row;
    request.column = col;
    request.textColor = GetTextClr();
    request.backColor = GetBackClr();
    request.options = m_Strings;
    request.text = GetText();
    request.firstChar = firstChar;
    auto& editors = Editors();
    if (!TakeEditor(editors.CreateList(request)))
        return false;
    // The list can drop down only after TakeEditor has succeeded, since the call needs the
    // editor's window.
    if (PointOnDropButton(rect, point))
        editors.ShowDropDown(m_pEditWnd, true);
    return true;
}

bool CGridCellCombo::EndEdit()
{
    auto& editors = Editors();
    if (!m_pEditWnd || !editors.IsEditor(m_pEditWnd))
        return false;
    tvplatform::WindowHandle editor = m_pEditWnd;
    // Cleared before the editor is told to end, so a nested EndEdit on this cell finds no editor
    // and answers false. The local copy carries the handle on, and no member is read after the
    // call.
    m_pEditWnd = 0;
    editors.EndEdit(editor);
    return true;
}
