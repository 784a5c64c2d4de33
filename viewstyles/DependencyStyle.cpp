/*
 * Holds how a network chart draws its dependency lines and off-page connectors, and copies,
 * compares and stores these values. The XML form is a difference: WriteXml leaves out what equals
 * the reference, so an object must already hold the reference's values before it is read back. On
 * reading, OnBegin takes the attributes of "dependencies", then OnStartElement passes each "line"
 * child to the line its id names. The label font index and height take no part in copying,
 * comparing or storing.
 */
#include "viewstyles/DependencyStyle.h"

#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ViewXmlReaders.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// A member's number is the position of its word in these tables, so m_path 2 is "complex". Reading
// and writing share them; moving or inserting a word would change what the existing numbers mean,
// so a new word goes at the end.
constexpr const char* kPathWords[] = {"diagonal", "simple", "complex"};
constexpr const char* kCornerWords[] = {"rightangle", "diagonal", "curve"};
constexpr const char* kChannelWords[] = {"small", "medium", "large"};
constexpr const char* kColorRuleWords[] = {"specified", "predbox",  "predfill",     "prededgefill", "predshadow",
                                           "succbox",   "succfill", "succedgefill", "succshadow"};
constexpr const char* kLabelWords[] = {"none",        "typelag",          "lag",        "pred",         "prednotype",
                                       "uniquepred",  "uniqueprednotype", "wbspred",    "wbsprednotype"};
constexpr int kThinArrow = 11;

void SetLineColour(CLineStyle& line, COLORREF colour)
{
    // Reset comes first, as it would otherwise undo the colour and arrow set below. Only the "to"
    // end gets an arrow, with outline and fill in the line's colour.
    line.Reset();
    line.m_color = colour;
    line.m_to.m_style = kThinArrow;
    line.m_to.m_color = colour;
    line.m_to.m_bkcolor = colour;
}

} // namespace

// Within a constructor the virtual call runs this class's ResetDefaults, even while a derived
// object is being built.
CDependencyStyle::CDependencyStyle() { ResetDefaults(); }

CDependencyStyle::CDependencyStyle(const CDependencyStyle& other) : CStyleXmlObject()
{
    // Gives the members that CopyFrom leaves alone, such as m_labelHeight, a defined start.
    ResetDefaults();
    CopyFrom(&other);
}

CDependencyStyle::~CDependencyStyle() = default;

CDependencyStyle& CDependencyStyle::operator=(const CDependencyStyle& other)
{
    // There is no test for self-assignment here: x = x reaches the check in CopyFrom, which
    // refuses it. Going through the virtual Assign lets a derived class take part in the
    // assignment.
    Assign(&other);
    return *this;
}

void CDependencyStyle::Assign(const CDependencyStyle* source) { CopyFrom(source); }

void CDependencyStyle::ResetDefaults()
{
    // These values repeat the member initialisers of the class, so a changed default has to be
    // changed in both places. m_labelFontIndex is not touched, since it belongs to the chart's
    // font set and not to the style.
    m_path = 2;
    m_crstyle = 1;
    m_chstyle = 0;
    m_colorRule = 0;
    m_label = 0;
    m_hidden = false;
    // A COLORREF holds blue, green and red from the high byte down, so 0x0000FF is red for
    // critical links and 0xFF0000 is blue for the others.
    SetLineColour(m_criticalLine, 0x0000FF);
    SetLineColour(m_noncriticalLine, 0xFF0000);
    m_font.SetDefaults();
    m_fontColor = 0;
    m_labelHeight = 0;
    m_hiddenField = FID_ID;
    m_fillColor = 0xFFFFFF;
    m_edgeColor = 0;
    m_hiddenFontColor = 0;
    m_limit = true;
    m_limitCount = 10;
}

void CDependencyStyle::CopyFrom(const CDependencyStyle* source)
{
    if (!TV_CHECK_IN("NetworkViewStyle", source != nullptr && source != this))
        return;
    try {
        m_path = source->m_path;
        m_crstyle = source->m_crstyle;
        m_chstyle = source->m_chstyle;
        m_colorRule = source->m_colorRule;
        m_label = source->m_label;
        m_hidden = source->m_hidden;
        m_criticalLine.CopyFrom(&source->m_criticalLine);
        m_noncriticalLine.CopyFrom(&source->m_noncriticalLine);
        m_font.CopyFrom(&source->m_font);
        m_fontColor = source->m_fontColor;
        m_hiddenField = source->m_hiddenField;
        m_fillColor = source->m_fillColor;
        m_edgeColor = source->m_edgeColor;
        m_hiddenFontColor = source->m_hiddenFontColor;
        m_limit = source->m_limit;
        m_limitCount = source->m_limitCount;
    } catch (const std::bad_alloc&) {
        // Running out of memory halfway would leave a mix of two styles, so the whole style goes
        // back to its defaults. The exception ends here: the caller gets neither the source's
        // values nor the earlier ones, and no error.
        ResetDefaults();
    }
}

bool CDependencyStyle::IsEqual(const CDependencyStyle& other) const
{
    // Compares the same members that WriteXml can write, and WriteXml returns early on this
    // result. A new stored member must therefore be added here as well, or a change to it alone
    // would never be saved.
    return m_path == other.m_path && m_crstyle == other.m_crstyle && m_chstyle == other.m_chstyle &&
           m_colorRule == other.m_colorRule && m_label == other.m_label && m_hidden == other.m_hidden &&
           m_criticalLine.IsEqual(other.m_criticalLine) && m_noncriticalLine.IsEqual(other.m_noncriticalLine) &&
           m_font.IsEqual(other.m_font) && m_fontColor == other.m_fontColor && m_hiddenField == other.m_hiddenField &&
           m_fillColor == other.m_fillColor && m_edgeColor == other.m_edgeColor &&
           m_hiddenFontColor == other.m_hiddenFontColor && m_limit == other.m_limit &&
           m_limitCount == other.m_limitCount;
}

int CDependencyStyle::GetMaxArrowSize() const
{
    int largest = 0;
    // An end with arrow style 0 has no arrow, so its size must not count: with a size of 200 at
    // style 0 and one of 160 at style 11, the result is 160.
    for (const CArrowStyle* arrow : {&m_criticalLine.m_from, &m_criticalLine.m_to, &m_noncriticalLine.m_from,
                                     &m_noncriticalLine.m_to})
        if (arrow->m_style != 0)
            largest = std::max(largest, arrow->m_size);
    return largest;
}

void CDependencyStyle::WriteXml(CXMLOutputStream& stream, const CDependencyStyle* reference) const
{
    if (reference && IsEqual(*reference))
        return;
    // Works for members that compare with !=; the font and the two lines need their own IsEqual
    // and are tested separately. The null test stands first, so a missing reference is never
    // followed and every member counts as different.
    const auto differs = [reference](auto CDependencyStyle::*member, const CDependencyStyle& self) {
        return !reference || self.*member != reference->*member;
    };
    stream.BeginElement("dependencies");
    if (differs(&CDependencyStyle::m_path, *this))
        stylexml::WriteKeyword(stream, "path", kPathWords, m_path);
    if (differs(&CDependencyStyle::m_crstyle, *this))
        stylexml::WriteKeyword(stream, "crstyle", kCornerWords, m_crstyle);
    if (differs(&CDependencyStyle::m_chstyle, *this))
        stylexml::WriteKeyword(stream, "chstyle", kChannelWords, m_chstyle);
    if (differs(&CDependencyStyle::m_colorRule, *this))
        stylexml::WriteKeyword(stream, "color-rule", kColorRuleWords, m_colorRule);
    if (differs(&CDependencyStyle::m_label, *this))
        stylexml::WriteKeyword(stream, "label", kLabelWords, m_label);
    if (differs(&CDependencyStyle::m_hidden, *this))
        stream.WriteBoolAttribute("hidden", m_hidden);
    // The field is stored by its name, not by its number.
    if (differs(&CDependencyStyle::m_hiddenField, *this))
        stream.WriteAttribute("hidden-field", FieldNameFromIndex(m_hiddenField));
    if (differs(&CDependencyStyle::m_limit, *this))
        stream.WriteBoolAttribute("limit", m_limit);
    if (differs(&CDependencyStyle::m_limitCount, *this))
        stream.WriteIntAttribute("limit-count", m_limitCount);
    // The font adds its attributes to the same start tag, so this has to happen before the tag is
    // closed below.
    if (!reference || !m_font.IsEqual(reference->m_font))
        m_font.WriteXmlAttributes(stream, !reference);
    const std::pair<const char*, COLORREF CDependencyStyle::*> colours[] = {
        {"font-color", &CDependencyStyle::m_fontColor},
        {"fill-color", &CDependencyStyle::m_fillColor},
        {"edge-color", &CDependencyStyle::m_edgeColor},
        {"hidden-font-color", &CDependencyStyle::m_hiddenFontColor}};
    for (const auto& [attribute, member] : colours)
        if (differs(member, *this))
            stream.WriteColorAttribute(attribute, this->*member);
    const bool criticalDiffers = !reference || !m_criticalLine.IsEqual(reference->m_criticalLine);
    const bool noncriticalDiffers = !reference || !m_noncriticalLine.IsEqual(reference->m_noncriticalLine);
    // With both lines equal to the reference there are no children, and the element ends as an
    // empty one.
    if (!criticalDiffers && !noncriticalDiffers) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    // Without a reference every value of a line is written: its reference is a line with none.
    if (criticalDiffers)
        m_criticalLine.WriteXml(stream, "critical", reference ? &reference->m_criticalLine : nullptr);
    if (noncriticalDiffers)
        m_noncriticalLine.WriteXml(stream, "noncritical", reference ? &reference->m_noncriticalLine : nullptr);
    stream.EndElement("dependencies");
}

void CDependencyStyle::OnBegin(CXMLInputStream& input)
{
    BeginOwnElement(input);
    stylexml::ReadKeyword(input, "path", kPathWords, m_path);
    stylexml::ReadKeyword(input, "crstyle", kCornerWords, m_crstyle);
    stylexml::ReadKeyword(input, "chstyle", kChannelWords, m_chstyle);
    stylexml::ReadKeyword(input, "color-rule", kColorRuleWords, m_colorRule);
    stylexml::ReadKeyword(input, "label", kLabelWords, m_label);
    input.GetBoolAttribute("hidden", m_hidden);
    ReadFieldAttribute(input, "hidden-field", m_hiddenField);
    input.GetBoolAttribute("limit", m_limit);
    // The bounds keep a negative character count out of the style.
    ReadDecimalAttribute(input, "limit-count", m_limitCount, 0, INT_MAX);
    m_font.ReadXmlAttributes(input);
    stylexml::ReadColor(input, "font-color", m_fontColor);
    stylexml::ReadColor(input, "fill-color", m_fillColor);
    stylexml::ReadColor(input, "edge-color", m_edgeColor);
    stylexml::ReadColor(input, "hidden-font-color", m_hiddenFontColor);
}

int CDependencyStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Only a "line" directly under this element belongs to the style; one nested deeper is passed
    // over.
    if (!IsDirectChild(input) || name != "line")
        return 0;
    const std::string_view id = stylexml::ChildId(input);
    // These ids must match the ones WriteXml gives the lines. A line with another id changes
    // nothing.
    if (id == "critical")
        m_criticalLine.OnBegin(input);
    else if (id == "noncritical")
        m_noncriticalLine.OnBegin(input);
    return 0;
}
