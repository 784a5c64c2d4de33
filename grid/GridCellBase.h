#pragma once

#include "graphics/DeviceContext.h"
#include "grid/GridDefs.h"

#include <cstdint>
#include <functional>
#include <string>

class CGridCtrl;
class CGridDefaultCell;

// The interface every grid cell kind implements: its values (text, state, colours, font,
// format, margin), drawing on screen and on a printer, measuring, and starting an in-place edit.
// The grid talks to its cells only through these operations. Values may be "inherited": a
// format or margin of -1, a colour of kGridDefaultColor or no own font means the default
// cell's value.
class CGridCellBase
{
public:
    CGridCellBase() = default;
    virtual ~CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;

    // Copies every value through the other cell's getters, so inherited values become own ones
    // (the font stays inherited when the other cell uses the default font).
    CGridCellBase& operator=(const CGridCellBase& other);

    virtual void SetText(const std::string& text) = 0;
    virtual void SetImage(int image) = 0;
    virtual void SetData(std::uintptr_t data) = 0;
    virtual void SetState(unsigned state) { m_nState = state; }
    virtual void SetFormat(unsigned format) = 0;
    virtual void SetTextClr(GridColor color) = 0;
    virtual void SetBackClr(GridColor color) = 0;
    // Null: use the default cell's font.
    virtual void SetFont(const tvplatform::LogFontRecord* font) = 0;
    virtual void SetMargin(int margin) = 0;
    virtual void SetGrid(CGridCtrl* grid) = 0;
    virtual void SetCoords(int row, int col) = 0;

    virtual const std::string& GetText() const = 0;
    virtual const std::string& GetTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual std::uintptr_t GetData() const = 0;
    virtual unsigned GetState() const { return m_nState; }
    virtual unsigned GetFormat() const = 0;
    virtual GridColor GetTextClr() const = 0;
    virtual GridColor GetBackClr() const = 0;
    // The cell's font record: its own or the default cell's; null when neither exists.
    virtual const tvplatform::LogFontRecord* GetFont() const = 0;
    // A created font for drawing (valid until the next call for a cell of the same grid with
    // another font); null when none.
    virtual const tvplatform::Font* GetFontObject() const = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual tvplatform::WindowHandle GetEditWnd() const = 0;
    virtual int GetMargin() const = 0;
    // The grid's default cell for this cell's fixed bits; null without a grid.
    virtual CGridDefaultCell* GetDefaultCell() const;
    virtual bool IsDefaultFont() const = 0;
    virtual bool IsEditing() const = 0;
    virtual bool IsEmpty() const = 0;

    bool IsFocused() const { return (GetState() & GRS_FOCUSED) != 0; }
    bool IsFixed() const { return (GetState() & GRS_FIXED) != 0; }
    bool IsFixedCol() const { return (GetState() & GRS_FIXEDCOL) != 0; }
    bool IsFixedRow() const { return (GetState() & GRS_FIXEDROW) != 0; }
    bool IsSelected() const { return (GetState() & GRS_SELECTED) != 0; }
    bool IsReadOnly() const { return (GetState() & GRS_READONLY) != 0; }
    bool IsModified() const { return (GetState() & GRS_MODIFIED) != 0; }
    bool IsDropHighlighted() const { return (GetState() & GRS_DROPHILITED) != 0; }

    // Back to the constructed values; the base clears the state only.
    virtual void Reset() { m_nState = 0; }

    // Screen drawing into the cell rectangle (right = left + width - 1); TRUE when drawn.
    virtual bool Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd = true);
    // Moves the rectangle's left edge past the image.
    virtual bool GetTextRect(tvplatform::RectI& rect);
    virtual bool GetTipTextRect(tvplatform::RectI& rect) { return GetTextRect(rect); }
    // The size a text needs in this cell with its margins; a null text gives the default
    // cell's size. Without a device context a screen context is used.
    virtual tvplatform::SizeI GetTextExtent(const std::string* text, tvplatform::DeviceContext* dc = nullptr);
    // The size the cell's text and image need.
    virtual tvplatform::SizeI GetCellExtent(tvplatform::DeviceContext* dc = nullptr);
    // Opens the in-place editor over the rectangle; TRUE when one runs.
    virtual bool Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id, unsigned firstChar) = 0;
    virtual bool ValidateEdit(const std::string& text) { return true; }
    // Makes a running editor report and close; TRUE when there was one.
    virtual bool EndEdit() = 0;
    // Printer drawing; TRUE when drawn.
    virtual bool PrintCell(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect);
    virtual void OnEndEdit();

    // Mouse events, with the point relative to the cell's top-left corner; empty in every kind.
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseLeave() {}
    virtual void OnClick(tvplatform::PointI) {}
    virtual void OnClickDown(tvplatform::PointI) {}
    virtual void OnRClick(tvplatform::PointI) {}
    virtual void OnDblClick(tvplatform::PointI) {}
    virtual bool OnSetCursor();

protected:
    // The image's width and height from the grid's image list (rectangle + 1 each); false when
    // the cell has no image or the list does not know it.
    bool ImageSize(tvplatform::SizeI& size) const;
    // A text measure with the cell's margins: `measure` runs on the context (the caller's, else
    // a screen context for the call) with the cell's font selected; the size then grows by the
    // font's overhang and four margins across and two down, and swaps for vertical text.
    tvplatform::SizeI MeasureWithMargins(tvplatform::DeviceContext* dc,
                                         const std::function<tvplatform::SizeI(tvplatform::DeviceContext&)>& measure);
    // The text's size, with the margins, wrapped when the format wraps: `wrapWidth` gives the
    // width to wrap to from the width the margins and the image leave (below 1: one line).
    tvplatform::SizeI MeasureWrapped(tvplatform::DeviceContext* dc, const std::function<int(int room)>& wrapWidth);

    unsigned m_nState = 0;

private:
    void DrawSortArrow(tvplatform::DeviceContext& dc, tvplatform::RectI& rect, int margin);
    void DrawText(tvplatform::DeviceContext& dc, tvplatform::RectI rect, int margin);
};
