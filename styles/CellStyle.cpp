/*
 * Copies, resets, writes and reads the style of one box cell, and ties its fields to a field set.
 * The copy constructor, Assign, operator= and Reset all end in CopyFrom, so its list of members
 * decides what a copy holds. WriteXml compares with a default-built cell and leaves out what is
 * equal, while OnBegin reads the same attribute names back. AddFieldToFieldSet fills the two
 * column indices, which are not written to XML and have to be set before the cell is sent to a
 * chart.
 */
#include "styles/CellStyle.h"

#include "fielddefs/FieldSet.h"
#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"
#include "xml/XMLOutput.h"

#include <algorithm>

using namespace stylexml;

namespace {

// Display format of the name field with its outline code.
constexpr unsigned kNameWithCodeFormat = 1064;
// Fill-style, pen-style and alignment defaults that the writer compares with.
const CCellStyle& DefaultCell()
{
    // Built from the member initialisers in the header, so a default changed there also changes
    // what WriteXml leaves out. The paddings are the exception, since they are compared with a
    // literal.
    static const CCellStyle defaults;
    return defaults;
}

// The page frame's pseudo fields: the chart itself and the two legends. The views draw them; a
// chart item never shows them as text.
bool IsPseudoField(int field) { return field >= FID_CHART && field <= FID_LEGEND_FIELDS; }

} // namespace

CCellStyle::CCellStyle() : m_field(FID_BLANK) {}

// The base is default-constructed, so nothing it holds comes from the other cell. CopyFrom then
// replaces the members' initial values.
CCellStyle::CCellStyle(const CCellStyle& other) : CStyleXmlObject(), m_field(FID_BLANK) { CopyFrom(&other); }

CCellStyle::~CCellStyle() = default;

// Members are copied by name, so a member added to the class has to be added here as well, or
// copies and Reset will silently keep its old value.
void CCellStyle::CopyFrom(const CCellStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_fieldColumn = source->m_fieldColumn;
    m_type = source->m_type;
    m_halign = source->m_halign;
    m_valign = source->m_valign;
    m_fontIndex = source->m_fontIndex;
    m_font.CopyFrom(&source->m_font);
    m_field = source->m_field;
    m_format = source->m_format;
    m_barfield = source->m_barfield;
    m_bkcolor = source->m_bkcolor;
    m_color = source->m_color;
    m_leftPadding = source->m_leftPadding;
    m_topPadding = source->m_topPadding;
    m_rightPadding = source->m_rightPadding;
    m_bottomPadding = source->m_bottomPadding;
    m_leftBorder = source->m_leftBorder;
    m_topBorder = source->m_topBorder;
    m_rightBorder = source->m_rightBorder;
    m_bottomBorder = source->m_bottomBorder;
    m_barcolor = source->m_barcolor;
    m_baredge = source->m_baredge;
    m_barColumn = source->m_barColumn;
    m_label = source->m_label;
    m_lafter = source->m_lafter;
    m_charlen = source->m_charlen;
    m_bkstyle = source->m_bkstyle;
}

void CCellStyle::Assign(const CCellStyle* source) { CopyFrom(source); }

void CCellStyle::CopyContentFrom(const CCellStyle& source)
{
    m_fieldColumn = source.m_fieldColumn;
    m_fontIndex = source.m_fontIndex;
    // When the source is this same cell only the font copy is skipped. The mask below still runs
    // and strips the bits from the cell's own font.
    if (&source.m_font != &m_font)
        m_font.CopyFrom(&source.m_font);
    // Keeps the low four flag bits and clears the higher ones, which hold the orientation: 0x13
    // becomes 0x03.
    m_font.m_flags &= 0x0F;
    m_field = source.m_field;
    m_format = source.m_format;
    m_color = source.m_color;
    m_label = source.m_label;
    m_lafter = source.m_lafter;
}

void CCellStyle::Reset()
{
    // The field and bar columns go back to -1 too, so a reset cell needs AddFieldToFieldSet again
    // before it can show a field.
    const CCellStyle defaults;
    CopyFrom(&defaults);
}

CCellStyle& CCellStyle::operator=(const CCellStyle& other)
{
    // Self-assignment is filtered out here because CopyFrom would report it with an assertion
    // line.
    if (&other != this)
        Assign(&other);
    return *this;
}

void CCellStyle::WriteXml(CXMLOutputStream& stream, const char* id, int rowspan, int colspan, int stretch,
                          bool force) const
{
    // The font index and the two column indices are not written. They point into the chart's font
    // set and a field set, so they have to be worked out again after reading.
    const CCellStyle& d = DefaultCell();
    stream.BeginElement("cell");
    if (id)
        stream.WriteAttribute("id", id);
    if (force || m_field != d.m_field)
        stream.WriteAttribute("field", FieldNameFromIndex(m_field));
    if (force || m_format != d.m_format)
        stream.WriteIntAttribute("format", m_format);
    if (force || m_type != d.m_type)
        WriteKeyword(stream, "type", stylekw::kCellTypes, m_type);
    if (force || m_halign != d.m_halign)
        WriteKeyword(stream, "halign", stylekw::kHorzAlignments, m_halign);
    if (force || m_valign != d.m_valign)
        WriteKeyword(stream, "valign", stylekw::kVertAlignments, m_valign);
    m_font.WriteXmlAttributes(stream, force);
    if (force || m_color != d.m_color)
        stream.WriteColorAttribute("color", m_color);
    if (force || m_bkcolor != d.m_bkcolor)
        stream.WriteColorAttribute("bkcolor", m_bkcolor);
    if (force || !m_label.empty())
        stream.WriteAttribute("label", m_label);
    if (force || m_lafter != 0)
        stream.WriteBoolAttribute("lafter", m_lafter != 0);

    // The 20 below repeats the padding initialisers of the header and has to change with them. A
    // padding of 0 is written, one of 20 is left out unless forced.
    const struct { const char* name; std::int32_t value; } paddings[] = {
        {"left_p", m_leftPadding}, {"right_p", m_rightPadding}, {"top_p", m_topPadding}, {"bottom_p", m_bottomPadding}};
    for (const auto& p : paddings)
        if (force || p.value != 20)
            stream.WriteLengthAttribute(p.name, p.value);
    const struct { const char* prefix; const SCellBorder& border; } borders[] = {
        {"left", m_leftBorder}, {"right", m_rightBorder}, {"top", m_topBorder}, {"bottom", m_bottomBorder}};
    // An unset border has width 0, style 5 and colour 0, and each part is compared by itself. A
    // left border of width 10 with the other two unset gives just "left_w".
    const SCellBorder none;
    // Three passes keep the attributes grouped by kind: the widths of all four sides, then the
    // styles, then the colours.
    for (const auto& b : borders)
        if (force || b.border.width != none.width)
            stream.WriteLengthAttribute(std::string(b.prefix) + "_w", b.border.width);
    for (const auto& b : borders)
        if (force || b.border.style != none.style)
            WriteKeyword(stream, std::string(b.prefix) + "_s", stylekw::kPenStyles, b.border.style);
    for (const auto& b : borders)
        if (force || b.border.color != none.color)
            stream.WriteColorAttribute(std::string(b.prefix) + "_c", b.border.color);

    if (force || m_barfield != d.m_barfield)
        stream.WriteAttribute("barfield", FieldNameFromIndex(m_barfield));
    if (force || m_barcolor != d.m_barcolor)
        stream.WriteColorAttribute("barcolor", m_barcolor);
    if (force || m_baredge != d.m_baredge)
        WriteKeyword(stream, "baredge", stylekw::kBarEdges, m_baredge);
    if (force || rowspan > 1)
        stream.WriteIntAttribute("rowspan", rowspan);
    if (force || colspan > 1)
        stream.WriteIntAttribute("colspan", colspan);
    if (stretch > 0 || (force && stretch >= 0))
        stream.WriteBoolAttribute("stretch", stretch > 0);
    if (force || m_charlen != d.m_charlen)
        stream.WriteIntAttribute("charlen", m_charlen);
    if (force || m_bkstyle != d.m_bkstyle)
        WriteKeyword(stream, "bkstyle", stylekw::kFillStyles, m_bkstyle);
    stream.EndEmptyElement();
}

void CCellStyle::OnBegin(CXMLInputStream& input)
{
    std::string name;
    // The cell is not reset first, so without a "field" attribute m_field keeps the value it had
    // before the read.
    if (input.GetStringAttribute("field", name))
        m_field = FieldIndexFromName(name);
    input.GetIntAttribute("format", m_format);
    ReadKeyword(input, "type", stylekw::kCellTypes, m_type);
    ReadKeyword(input, "halign", stylekw::kHorzAlignments, m_halign);
    ReadKeyword(input, "valign", stylekw::kVertAlignments, m_valign);
    m_font.ReadXmlAttributes(input);
    ReadColor(input, "color", m_color);
    ReadColor(input, "bkcolor", m_bkcolor);
    input.GetStringAttribute("label", m_label);
    ReadFlag(input, "lafter", m_lafter);
    input.GetLengthAttribute("left_p", m_leftPadding);
    input.GetLengthAttribute("right_p", m_rightPadding);
    input.GetLengthAttribute("top_p", m_topPadding);
    input.GetLengthAttribute("bottom_p", m_bottomPadding);
    // The table holds references, so the loop reads straight into the cell's own borders.
    const struct { const char* prefix; SCellBorder& border; } borders[] = {
        {"left", m_leftBorder}, {"right", m_rightBorder}, {"top", m_topBorder}, {"bottom", m_bottomBorder}};
    for (const auto& b : borders) {
        const std::string prefix(b.prefix);
        input.GetLengthAttribute(prefix + "_w", b.border.width);
        ReadKeyword(input, prefix + "_s", stylekw::kPenStyles, b.border.style);
        ReadColor(input, prefix + "_c", b.border.color);
    }
    if (input.GetStringAttribute("barfield", name))
        m_barfield = FieldIndexFromName(name);
    ReadColor(input, "barcolor", m_barcolor);
    ReadKeyword(input, "baredge", stylekw::kBarEdges, m_baredge);
    input.GetIntAttribute("charlen", m_charlen);
    ReadKeyword(input, "bkstyle", stylekw::kFillStyles, m_bkstyle);
    BeginOwnElement(input);
}

// The list may already hold fields of other cells, and the searches keep this cell from adding one
// twice. A bar adds the progress bar field whatever m_barfield holds: two cells that show the same
// ordinary field, both with bars, add two entries to an empty list, not four.
void CCellStyle::CollectFieldIds(std::vector<int>& fields) const
{
    if (!IsPseudoField(m_field) && std::find(fields.begin(), fields.end(), m_field) == fields.end())
        fields.push_back(m_field);
    if (m_barfield != 0 && std::find(fields.begin(), fields.end(), FID_PROGRESS_FIELD) == fields.end())
        fields.push_back(FID_PROGRESS_FIELD);
}

// Both columns are overwritten on each call, so they fit the field set passed last and no other.
void AddFieldToFieldSet(CFieldSet& fields, CCellStyle& cell, bool pseudo, bool nameFormat)
{
    // With pseudo off, a chart or legend field is looked up like an ordinary one and gets a
    // column.
    if (pseudo && IsPseudoField(cell.m_field)) {
        cell.m_fieldColumn = -1;
    } else {
        // The name format replaces the cell's own for this lookup; m_format itself stays as it
        // was, so the XML is not affected.
        const unsigned format = (nameFormat && cell.m_field == FID_NAME) ? kNameWithCodeFormat
                                                                          : static_cast<unsigned>(cell.m_format);
        cell.m_fieldColumn = fields.FindField(cell.m_field, format, cell.m_label, cell.m_lafter != 0);
    }
    // m_barfield acts as a switch here: a value other than 0 looks up the progress bar field, with
    // format 0 and no label.
    cell.m_barColumn = cell.m_barfield != 0 ? fields.FindField(FID_PROGRESS_FIELD, 0, "", false) : -1;
}
