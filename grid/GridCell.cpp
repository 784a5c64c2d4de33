/*
 * Holds a cell's own text, format, font and margin, and falls back on the grid's default cell
 * where a value is unset. Editing goes from Edit through OpenTextEditor to TakeEditor, which
 * records the window. OnEndEdit clears that record. Since an editor can close by itself, the
 * stored handle is checked with IsEditor before it is used.
 */
#include "grid/GridCell.h"

#include "grid/GridCtrl.h"
#include "grid/GridDefaultCell.h"
#include "grid/GridFontCache.h"
#include "platform/InPlaceEditors.h"

#include <algorithm>

CGridCell::~CGridCell()
{
    // An editor still open for a cell that goes away closes without a report.
    if (m_pEditWnd && Editors().IsEditor(m_pEditWnd))
        Editors().Close(m_pEditWnd);
}

tvplatform::IInPlaceEditors& CGridCell::Editors() const
{
    return m_pGrid ? m_pGrid->InPlaceEditors() : tvplatform::NoInPlaceEditors();
}

const GridCellClass& CGridCell::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCell", [] { return std::unique_ptr<CGridCellBase>(new CGridCell); }};
    return cellClass;
}

void CGridCell::SetFont(const tvplatform::LogFontRecord* font)
{
    // Null drops the own font, so the cell inherits again.
    if (!font) {
        m_plfFont.reset();
        return;
    }
    if (!m_plfFont)
        m_plfFont = std::make_unique<tvplatform::LogFontRecord>(*font);
    else
        *m_plfFont = *font;
}

unsigned CGridCell::GetFormat() const
{
    // All bits set marks an unset format; 0 is a real format and is returned as such.
    if (m_nFormat != static_cast<unsigned>(-1))
        return m_nFormat;
    CGridDefaultCell* defaultCell = GetDefaultCell();
    return defaultCell ? defaultCell->GetFormat() : 0;
}

int CGridCell::GetMargin() const
{
    if (m_nMargin != -1)
        return m_nMargin;
    CGridDefaultCell* defaultCell = GetDefaultCell();
    return defaultCell ? defaultCell->GetMargin() : 0;
}

const tvplatform::LogFontRecord* CGridCell::GetFont() const
{
    if (m_plfFont)
        return m_plfFont.get();
    CGridDefaultCell* defaultCell = GetDefaultCell();
    return defaultCell ? defaultCell->GetFont() : nullptr;
}

const tvplatform::Font* CGridCell::GetFontObject() const
{
    if (!m_plfFont) {
        CGridDefaultCell* defaultCell = GetDefaultCell();
        return defaultCell ? defaultCell->GetFontObject() : nullptr;
    }
    // Cells with their own font share their grid's fonts; a cell without a grid the program's.
    static GridFontCache withoutGrid;
    // Find gets the record by reference; the static cache lives as long as the program, so it
    // serves cells that have no grid.
    return (m_pGrid ? m_pGrid->CellFonts() : withoutGrid).Find(*m_plfFont);
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    m_strText.clear();
    m_nImage = -1;
    m_nFormat = static_cast<unsigned>(-1);
    m_crFgClr = kGridDefaultColor;
    m_crBkClr = kGridDefaultColor;
    m_plfFont.reset();
    m_nMargin = -1;
    m_pGrid = nullptr;
    m_pEditWnd = 0;
    m_bEditing = false;
}

bool CGridCell::TakeEditor(tvplatform::WindowHandle editor)
{
    m_pEditWnd = editor;
    m_bEditing = editor != 0;
    return m_bEditing;
}

bool CGridCell::Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI, unsigned id, unsigned firstChar)
{
    auto& editors = Editors();
    // A running editor receives the character instead of a second editor opening over it. A stale
    // handle falls through and opens a new one.
    if (m_bEditing && editors.IsEditor(m_pEditWnd)) {
        editors.SendChar(m_pEditWnd, firstChar);
        return true;
    }
    return OpenTextEditor(row, col, rect, id, firstChar, 0);
}

bool CGridCell::OpenTextEditor(int row, int col, const tvplatform::RectI& rect, unsigned id, unsigned firstChar,
                               unsigned style)
{
    if (!m_pGrid)
        return false;
    unsigned format = GetFormat();
    tvplatform::EditRequest request;
    request.parent = m_pGrid->GetSafeHwnd();
    request.rect = {rect.left, rect.top, rect.right, rect.bottom};
    // Right alignment wins when a format carries both the right and the centre flag.
    request.style = ((format & DT_RIGHT) ? tvplatform::kEditRight
                     : (format & DT_CENTER) ? tvplatform::kEditCenter
                                            : tvplatform::kEditLeft) |
                    style;
    request.id = id;
    request.row = row;
    request.column = col;
    request.text = GetText();
    request.firstChar = firstChar;
    // Set before the call so that the cell already counts as editing while the editor is being
    // made. TakeEditor sets it back to false when the handle is 0.
    m_bEditing = true;
    return TakeEditor(Editors().CreateEdit(request));
}

int CGridCell::DataPixels() const
{
    // Read as signed, so a stored negative number comes back negative. With 64-bit words
    // 5,000,000,000 is clamped to 2,147,483,647 instead of being cut to its low bits.
    auto value = static_cast<std::intptr_t>(m_lParam);
    return static_cast<int>(std::clamp<std::intptr_t>(value, -0x7FFFFFFF, 0x7FFFFFFF));
}

bool CGridCell::EndEdit()
{
    if (!m_pEditWnd || !Editors().IsEditor(m_pEditWnd))
        return false;
    // The editing fields are left alone here; OnEndEdit clears them.
    Editors().EndEdit(m_pEditWnd);
    return true;
}

void CGridCell::OnEndEdit()
{
    m_bEditing = false;
    m_pEditWnd = 0;
}

bool CGridCell::DrawBlank(bool blank, tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd)
{
    if (!blank)
        return CGridCell::Draw(dc, row, col, rect, eraseBkgnd);
    // Draw reads the member, so the text is moved out for the call and put back after it. The
    // clear is needed because a moved-from string may hold anything.
    std::string text = std::move(m_strText);
    m_strText.clear();
    // The qualified call bypasses overrides, so a derived Draw that uses this method does not call
    // itself again.
    bool drawn = CGridCell::Draw(dc, row, col, rect, eraseBkgnd);
    m_strText = std::move(text);
    return drawn;
}

void CGridCell::TopMargin(tvplatform::RectI& rect) const
{
    if (!(GetFormat() & DT_VCENTER))
        rect.top += GetMargin();
}
