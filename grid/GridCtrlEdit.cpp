// In-place editing with the owner's consent, and the notifications to the owner.
#include "grid/GridCtrl.h"

#include "grid/GridCell.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"
#include "grid/GridCellIndented.h"
#include "grid/GridCellTimescale.h"
#include "grid/GridCheck.h"

using namespace tvplatform;

// Fills the header and sends the record to the owner. The header must be the one inside the
// record, since the owner receives only the record. Without a window or owner the result is 0,
// which callers take as consent because they refuse only on negative answers.
LResult CGridCtrl::NotifyOwner(NotifyHeader& header, int code, LParam record) const
{
    if (!m_hWnd)
        return 0;
    WindowHandle owner = GetOwner();
    if (!IsWindowHandle(owner))
        return 0;
    header = NotifyHeader{m_hWnd, WindowId(m_hWnd), code};
    return SendWindowMessage(owner, kMsgNotify, WindowId(m_hWnd), record);
}

LResult CGridCtrl::SendMessageToParent(int row, int col, int code) const
{
    GridNotify notify;
    notify.row = row;
    notify.col = col;
    return NotifyOwner(notify.hdr, code, reinterpret_cast<LParam>(&notify));
}

LResult CGridCtrl::SendDisplayRequestToParent(GridDispInfo* info) const
{
    // The caller's own record is sent, not a copy, so what the owner writes into it is there when
    // the call returns.
    return info ? NotifyOwner(info->hdr, GRN_GETDISPINFO, reinterpret_cast<LParam>(info)) : 0;
}

LResult CGridCtrl::SendCacheHintToParent(const GridCellRange& range) const
{
    GridCacheHint hint;
    hint.range = range;
    return NotifyOwner(hint.hdr, GRN_CACHEHINT, reinterpret_cast<LParam>(&hint));
}

// Checks the cell, scrolls it into view, asks the owner and only then opens the editor. Validity
// and rectangle are tested again after the scrolling and after the question.
void CGridCtrl::OnEditCell(int row, int col, PointI point, unsigned key)
{
    if (!IsValid(row, col) || !options.editable)
        return;
    CGridCellBase* cell = GetCell(row, col);
    if (!cell || (cell->GetState() & GRS_READONLY))
        return;
    EnsureVisible(row, col);
    RectI rect;
    if (!IsValid(row, col) || !IsCellVisible(row, col) || !GetCellRect(row, col, rect))
        return;
    if (SendMessageToParent(row, col, GRN_BEGINEDIT) < 0)
        return;
    // The owner may have changed the grid while it was asked.
    if (!IsValid(row, col) || !(cell = GetCell(row, col)) || !GetCellRect(row, col, rect))
        return;
    // The cell is remembered only if its editor really started; OnEndInPlaceEdit accepts reports
    // for this cell alone.
    if (cell->Edit(row, col, rect, point, kInPlaceEditorId, key))
        m_idEditCell = GridCellId(row, col);
}

bool CGridCtrl::ValidateEdit(int row, int col, const std::string& text)
{
    CGridCellBase* cell = GetCell(row, col);
    // A missing cell has nothing to object to, so the text counts as valid.
    if (!GridCheck(cell != nullptr, "GridCtrl", 8116))
        return true;
    return cell->ValidateEdit(text);
}

bool CGridCtrl::EndEditing()
{
    // The cell whose editor runs; the focus cell when the grid knows of none.
    GridCellId cell = IsValid(m_idEditCell) ? m_idEditCell : m_idCurrentCell;
    if (!IsValid(cell))
        return false;
    CGridCellBase* editing = GetCell(cell.row, cell.col);
    return editing && editing->EndEdit();
}

LResult CGridCtrl::OnEndInPlaceEdit(const GridDispInfo* info)
{
    if (!m_hWnd || !info)
        return 0;
    int row = info->item.row, col = info->item.col;
    // A report of an edit this grid no longer runs (the cell deleted, replaced or emptied, the
    // grid changed, a second report of the same end) is dropped.
    if (m_bHandlingEndEdit || !IsValid(row, col) || GridCellId(row, col) != m_idEditCell)
        return 0;
    // Blocks a second report that arrives while the owner is being asked in OnEndEditCell.
    m_bHandlingEndEdit = true;
    std::uintptr_t key = info->item.data;
    // The data field holds the key that ended the edit. Escape hands on the cell's present text
    // instead of the editor's, so the edit is treated as unchanged.
    std::string text = key == kVkEscape ? GetItemText(row, col) : info->item.text;
    OnEndEditCell(row, col, text);
    m_bHandlingEndEdit = false;
    // Such a key ends the edit and also moves the focus. It is passed on after the flag is
    // cleared, so another edit can end normally from there.
    if (key >= kVkPageUp && key <= kVkLeft)
        OnKeyDown(static_cast<unsigned>(key), 1, 0);
    return 0;
}

// Stores the new text before asking, so the owner finds it in the cell when GRN_ENDEDIT arrives;
// on refusal the old text is put back. In virtual mode nothing is stored, and nothing has to be
// undone.
void CGridCtrl::OnEndEditCell(int row, int col, const std::string& text)
{
    const GridCellId edited(row, col);
    // Does nothing if the edit was replaced meanwhile. The shared cells are told too, whichever of
    // them may have run the editor.
    auto finish = [&] {
        if (m_idEditCell != edited)
            return;
        if (CGridCellBase* cell = GetCell(row, col))
            cell->OnEndEdit();
        m_idEditCell = GridCellId();
        for (CGridCell* shared : {static_cast<CGridCell*>(m_pComboCell.get()), static_cast<CGridCell*>(m_pDateTimeCell.get()),
                                  static_cast<CGridCell*>(m_pTimescaleCell.get()), static_cast<CGridCell*>(m_pIndentedCell.get())})
            if (shared)
                shared->OnEndEdit();
    };
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) {
        finish();
        return;
    }
    const std::string old = cell->GetText();
    if (old != text) {
        if (!m_bVirtualMode) {
            cell->SetText(text);
            SetModified(col, row);
        }
        // The owner is asked only when the cell itself accepts the text.
        bool accepted = ValidateEdit(row, col, text) && SendMessageToParent(row, col, GRN_ENDEDIT) >= 0;
        // The owner may have deleted or replaced the cell meanwhile: then nothing is left to do.
        if (m_idEditCell != edited || !IsValid(row, col))
            return;
        if (accepted) {
            SetModified(col, row);
            RedrawCell(row, col);
        } else if (!m_bVirtualMode) {
            // The cell is fetched again, because the owner may have put another object in its
            // place.
            if ((cell = GetCell(row, col)))
                cell->SetText(old);
            SetModified(col, row);
        }
    } else {
        // An unchanged text needs no consent; the owner is told with the selection code instead.
        SendMessageToParent(row, col, GRN_SELCHANGING);
    }
    finish();
}
