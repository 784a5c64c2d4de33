#pragma once

#include "grid/GridCell.h"

#include <memory>

// One of a grid's four default cells (normal, fixed column, fixed row, both): the values that
// cells inherit, the created font, and the default row height and column width. Always has a
// font; it reports itself read-only.
class CGridDefaultCell : public CGridCell
{
public:
    CGridDefaultCell();
    ~CGridDefaultCell() override;
    using CGridCellBase::operator=;

    unsigned GetState() const override { return CGridCell::GetState() | GRS_READONLY; }
    void SetData(std::uintptr_t) override;
    void SetState(unsigned) override;
    void SetCoords(int, int) override;
    // Re-creates the font and, measured on a screen context, the margin (one blank), the width
    // (" XXXXXXXXXXXX ") and the height (one and a half text heights).
    void SetFont(const tvplatform::LogFontRecord* font) override;
    const tvplatform::LogFontRecord* GetFont() const override;
    const tvplatform::Font* GetFontObject() const override;

    int GetStyle() const { return m_dwStyle; }
    void SetStyle(int style) { m_dwStyle = style; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetWidth(int width) { m_nWidth = width; }
    void SetHeight(int height) { m_nHeight = height; }

private:
    int m_nWidth = 30;
    int m_nHeight = 10;
    std::unique_ptr<tvplatform::Font> m_Font;
    int m_dwStyle = 0;  // kept, never read
};
