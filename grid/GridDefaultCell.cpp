/*
 * Gives cells their fallback values and derives the default cell size from the font. Construction
 * ends in SetFont, which creates the font object and measures it, so size and margin follow the
 * font. The setters for data, state and coordinates store nothing and only fail a GridCheck.
 */
#include "grid/GridDefaultCell.h"

#include "graphics/ScreenContext.h"
#include "grid/GridCheck.h"
#include "platform/SystemMetrics.h"

CGridDefaultCell::CGridDefaultCell()
{
    m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    m_crFgClr = kGridDefaultColor;
    m_crBkClr = kGridDefaultColor;
    tvplatform::MessageFontInfo message = tvplatform::MessageFont();
    tvplatform::LogFontRecord font;
    font.height = message.height;
    font.weight = message.weight;
    font.italic = message.italic ? 1 : 0;
    font.SetFaceName(message.face);
    // Runs last so that the measured size replaces the 30 by 10 initializers; during construction
    // the call reaches this class's own SetFont.
    SetFont(&font);
}

CGridDefaultCell::~CGridDefaultCell() = default;

void CGridDefaultCell::SetData(std::uintptr_t)
{
    GridCheck(false, "GridCell", 127);
}

void CGridDefaultCell::SetState(unsigned)
{
    GridCheck(false, "GridCell", 128);
}

void CGridDefaultCell::SetCoords(int, int)
{
    GridCheck(false, "GridCell", 130);
}

void CGridDefaultCell::SetFont(const tvplatform::LogFontRecord* font)
{
    if (!GridCheck(font != nullptr, "GridCell", 240))
        return;
    // Destroys the previous font object, so pointers obtained earlier from GetFontObject dangle.
    m_Font = std::make_unique<tvplatform::Font>(*font);
    CGridCell::SetFont(font);
    if (auto screen = tvplatform::CreateScreenContext()) {
        screen->SelectFont(m_Font.get());
        SetMargin(screen->GetTextExtent(" ").cx);
        tvplatform::SizeI sample = screen->GetTextExtent(" XXXXXXXXXXXX ");
        m_nWidth = sample.cx;
        // Multiplying first keeps the half: a text height of 13 gives 39 / 2 = 19. Values set
        // earlier through SetWidth or SetHeight are overwritten.
        m_nHeight = 3 * sample.cy / 2;
    } else {
        SetMargin(3);
        m_nWidth = 40;
        m_nHeight = 16;
    }
}

const tvplatform::LogFontRecord* CGridDefaultCell::GetFont() const
{
    if (!GridCheck(m_plfFont != nullptr, "GridCell", 271))
        return nullptr;
    return m_plfFont.get();
}

const tvplatform::Font* CGridDefaultCell::GetFontObject() const
{
    if (!GridCheck(m_Font != nullptr, "GridCell", 277))
        return nullptr;
    return m_Font.get();
}
