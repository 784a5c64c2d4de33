/*
 * Holds the look of sheet cells and carries it between objects, XML attributes and style sheet
 * rules. Copying and assignment both end in CopyFrom, while writing compares with an optional
 * reference so that only differences are stored.
 */
#include "viewstyles/SheetCellStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

#include <new>

using namespace stylexml;

CSheetCellStyle::CSheetCellStyle() = default;

// The members already have their initial values here, and the call runs this class's CopyFrom even
// when a derived object is being built.
CSheetCellStyle::CSheetCellStyle(const CSheetCellStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CSheetCellStyle::~CSheetCellStyle() = default;

void CSheetCellStyle::CopyFrom(const CSheetCellStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    try {
        m_font.CopyFrom(&source->m_font);
        m_fontColor = source->m_fontColor;
        m_fillColor = source->m_fillColor;
        m_altFillColor = source->m_altFillColor;
        m_screenHeight = source->m_screenHeight;
    } catch (const std::bad_alloc&) {
        // Running out of memory midway would leave a mix of old and new values, so the style falls
        // back to the defaults as a whole.
        Reset();
    }
}

void CSheetCellStyle::Assign(const CSheetCellStyle* source) { CopyFrom(source); }

void CSheetCellStyle::Reset()
{
    m_font.SetDefaults();
    m_fontColor = 0;
    m_fillColor = 0xFFFFFF;
    m_altFillColor = kDefaultAlternate;
    m_screenHeight = 0;
}

CSheetCellStyle& CSheetCellStyle::operator=(const CSheetCellStyle& other)
{
    // Self-assignment is legal here but would write the assertion line in CopyFrom, so it is
    // filtered out first.
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CSheetCellStyle::HasSameLook(const CSheetCellStyle& other) const
{
    return m_font.IsEqual(other.m_font) && m_fontColor == other.m_fontColor && m_fillColor == other.m_fillColor &&
           m_altFillColor == other.m_altFillColor;
}

void CSheetCellStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CSheetCellStyle* reference) const
{
    const CSheetCellStyle* r = reference;
    const bool font = !r || !m_font.IsEqual(r->m_font);
    const bool fontColor = !r || m_fontColor != r->m_fontColor;
    const bool fill = !r || m_fillColor != r->m_fillColor;
    const bool alternate = !r || m_altFillColor != r->m_altFillColor;
    // Decided before the element is begun, so an unchanged style leaves no empty element behind. A
    // style that differs only in its fill writes just fill-color, and its other values can be
    // recovered only with the same reference. A differing screen height alone writes nothing.
    if (!(font || fontColor || fill || alternate))
        return;
    stream.BeginElement("sheetcell");
    if (id)
        stream.WriteAttribute("id", id);
    if (font)
        m_font.WriteXmlAttributes(stream, r == nullptr);
    if (fontColor)
        stream.WriteColorAttribute("font-color", m_fontColor);
    if (fill)
        stream.WriteColorAttribute("fill-color", m_fillColor);
    if (alternate)
        stream.WriteColorAttribute("altfill-color", m_altFillColor);
    stream.EndEmptyElement();
}

void CSheetCellStyle::WriteCss(const std::string& selector, std::string& out) const
{
    // The text is appended, so rules for several styles can be collected in one string. The
    // alternate fill has no part in the rule.
    out += selector;
    out += "\r\n\t{";
    out += "border:.5pt solid black;\r\n";
    out += "\tfont: " + m_font.ToCss() + ";\r\n";
    out += "\tcolor:" + ColorToText(m_fontColor) + ";\r\n";
    out += "\tbackground:" + ColorToText(m_fillColor) + ";}\r\n";
}

void CSheetCellStyle::OnBegin(CXMLInputStream& input)
{
    ReadColor(input, "font-color", m_fontColor);
    ReadColor(input, "fill-color", m_fillColor);
    ReadColor(input, "altfill-color", m_altFillColor);
    m_font.ReadXmlAttributes(input);
    BeginOwnElement(input);
}
