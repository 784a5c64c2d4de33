#pragma once

#include "grid/GridCellBase.h"
#include "grid/GridCellClass.h"

#include <memory>

namespace tvplatform {
class IInPlaceEditors;
}

// The ordinary cell: own values where set, the default cell's otherwise, and a text editor for
// in-place editing.
class CGridCell : public CGridCellBase
{
public:
    CGridCell() = default;
    ~CGridCell() override;
    using CGridCellBase::operator=;

    static const GridCellClass& RuntimeClass();

    void SetText(const std::string& text) override { m_strText = text; }
    void SetImage(int image) override { m_nImage = image; }
    void SetData(std::uintptr_t data) override { m_lParam = data; }
    void SetFormat(unsigned format) override { m_nFormat = format; }
    void SetTextClr(GridColor color) override { m_crFgClr = color; }
    void SetBackClr(GridColor color) override { m_crBkClr = color; }
    void SetFont(const tvplatform::LogFontRecord* font) override;
    void SetMargin(int margin) override { m_nMargin = margin; }
    void SetGrid(CGridCtrl* grid) override { m_pGrid = grid; }
    void SetCoords(int, int) override {}

    const std::string& GetText() const override { return m_strText; }
    int GetImage() const override { return m_nImage; }
    std::uintptr_t GetData() const override { return m_lParam; }
    unsigned GetFormat() const override;
    GridColor GetTextClr() const override { return m_crFgClr; }
    GridColor GetBackClr() const override { return m_crBkClr; }
    const tvplatform::LogFontRecord* GetFont() const override;
    const tvplatform::Font* GetFontObject() const override;
    CGridCtrl* GetGrid() const override { return m_pGrid; }
    tvplatform::WindowHandle GetEditWnd() const override { return m_bEditing ? m_pEditWnd : 0; }
    int GetMargin() const override;
    bool IsDefaultFont() const override { return !m_plfFont; }
    bool IsEditing() const override { return m_bEditing; }
    bool IsEmpty() const override { return m_strText.empty(); }

    void Reset() override;
    bool Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id, unsigned firstChar) override;
    bool EndEdit() override;
    void OnEndEdit() override;

    // The running editor's window (0 when none): also when the editor closed itself.
    tvplatform::WindowHandle EditorWindow() const { return m_pEditWnd; }

protected:
    // The editors of the cell's grid; without a grid, none.
    tvplatform::IInPlaceEditors& Editors() const;
    // Marks the cell as editing with the editor just made; false (and not editing) for none.
    bool TakeEditor(tvplatform::WindowHandle editor);
    // Opens a text editor over the rectangle: the alignment of the cell's format plus `style`
    // (multi-line, want-return); false when none opened.
    bool OpenTextEditor(int row, int col, const tvplatform::RectI& rect, unsigned id, unsigned firstChar, unsigned style);
    // The data word as a number of pixels (the indentation of indented cells).
    int DataPixels() const;
    // The drawing of every cell, with the text left out when `blank` is set (an editor shows it,
    // or the cell draws its contents itself).
    bool DrawBlank(bool blank, tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd);
    // The top of a text rectangle moves down by the margin unless the text is centred vertically.
    void TopMargin(tvplatform::RectI& rect) const;

    std::string m_strText;
    std::uintptr_t m_lParam = 0;  // owner's word; the span length of a span start
    int m_nImage = -1;
    unsigned m_nFormat = static_cast<unsigned>(-1);
    GridColor m_crFgClr = kGridDefaultColor;
    GridColor m_crBkClr = kGridDefaultColor;
    std::unique_ptr<tvplatform::LogFontRecord> m_plfFont;
    int m_nMargin = -1;
    bool m_bEditing = false;
    CGridCtrl* m_pGrid = nullptr;                 // the owning grid (not owned)
    tvplatform::WindowHandle m_pEditWnd = 0;      // the editor deletes itself when it closes
};
