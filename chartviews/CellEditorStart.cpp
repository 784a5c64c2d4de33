/*
 * Settles the opening text and font of an in-place cell editor, calling fieldText only when no key
 * opened it, so a typed character never costs a field lookup.
 */
#include "chartviews/CellEditorStart.h"

#include "styles/CellStyle.h"

std::string CellEditorStartText(unsigned firstChar, const std::function<std::string()>& fieldText)
{
    if (firstChar == 8)
        return {};
    if (firstChar != 0)
        return std::string(1, static_cast<char>(firstChar));
    return fieldText();
}

tvplatform::EditorFontRequest CellEditorFont(const CCellStyle& cell, int pixels)
{
    tvplatform::EditorFontRequest font;
    font.face = cell.m_font.m_faceName;
    // By the Windows font convention a negative height means character height; a positive one
    // would include the internal leading.
    font.height = -pixels;
    font.weight = cell.m_font.IsBold() ? 700 : 400;
    font.italic = cell.m_font.IsItalic();
    font.underline = cell.m_font.IsUnderline();
    font.strikeOut = cell.m_font.IsStrikeout();
    return font;
}
