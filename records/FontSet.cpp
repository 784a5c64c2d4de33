/*
 * Holds one text font as face, negated point size and flag bits, and turns it into XML attributes,
 * CSS, RTF or a logical font record. Record builders start from a cleared record, set a height in
 * their own unit and share the helpers for style bytes and face. A font set keeps distinct fonts
 * in three parallel lists and hands out indexes into them. Sending a set to a chart window
 * announces the count first and then builds and sends one record per index.
 */
#include "records/FontSet.h"

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"
#include "platform/LogTarget.h"
#include "values/NumberType.h"
#include "values/Utf8.h"
#include "platform/AppServices.h"

#include "vandrel/ChartProtocol.h"

#include <array>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// The order must match FontOrientation, because the orientation value is used directly as the
// index into this list when writing and the same list is handed to the reader.
constexpr std::array<const char*, 3> kOrientationWords = {"normal", "topbottom", "bottomtop"};
constexpr int kTwipsPerPoint = 20;
// Tenths of a degree of a quarter turn.
constexpr int kQuarterTurn = 900;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr std::uint8_t kTrueTypePrecision = 4;
// Angles follow the coordinate system.
constexpr std::uint8_t kClipLhAngles = 16;
constexpr std::uint8_t kProofQuality = 2;

// Number, percentage and length texts in the program's neutral form ("." decimals, English).
const CNumberType& NeutralNumbers()
{
    // Built on first use and shared by every later call, which is fine because callers only get a
    // const reference.
    static const CNumberType numbers;
    return numbers;
}

// A cleared record: every number and byte 0, no face.
ChartLogFont ClearedLogFont()
{
    ChartLogFont record;
    record.height = record.width = record.escapement = record.orientation = record.weight = 0;
    record.italic = record.underline = record.strikeOut = record.charSet = 0;
    record.outPrecision = record.clipPrecision = record.quality = record.pitchAndFamily = 0;
    std::memset(record.faceName, 0, sizeof record.faceName);
    return record;
}

// Copies the face into the record, cut to 31 bytes without splitting a character.
void SetFaceName(ChartLogFont& record, const std::string& face)
{
    // Zeroing the whole array first also supplies the terminator, since the copy below fills at
    // most 31 bytes.
    std::memset(record.faceName, 0, sizeof record.faceName);
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < face.size();) {
        std::size_t next = pos;
        Utf8Decode(face, next);
        // A character is taken only if it ends before the last byte. With 30 bytes accepted, a
        // two-byte character would end at 32, so the copy stops at 30 and keeps the text valid
        // UTF-8.
        if (next >= sizeof record.faceName)
            break;
        pos = end = next;
    }
    std::memcpy(record.faceName, face.data(), end);
}

// Height, weight, style bytes, character set and face shared by every font record.
void FillStyleBytes(ChartLogFont& record, const std::string& face, std::uint8_t flags)
{
    // The height is left to the callers, because each one uses a different unit: tenths of a
    // point, pixels or points.
    record.weight = (flags & FSF_BOLD) ? kBoldWeight : kNormalWeight;
    record.italic = (flags & FSF_ITALIC) ? 1 : 0;
    record.underline = (flags & FSF_UNDERLINE) ? 1 : 0;
    record.strikeOut = (flags & FSF_STRIKEOUT) ? 1 : 0;
    record.charSet = kDefaultCharSet;
    record.pitchAndFamily = 0;
    SetFaceName(record, face);
}

// Escapement and orientation of a text angle: a quarter turn clockwise or counter-clockwise.
void FillAngle(ChartLogFont& record, std::uint8_t flags)
{
    // Top to bottom is tested first, as in GetOrientation, so both agree when both bits are set.
    // With neither bit nothing is written, so the record has to be cleared beforehand.
    if (flags & FSF_TOP_BOTTOM)
        record.escapement = record.orientation = -kQuarterTurn;
    else if (flags & FSF_BOTTOM_TOP)
        record.escapement = record.orientation = kQuarterTurn;
}

} // namespace

// CFontStyle

CFontStyle::CFontStyle() : m_faceName(kDefaultFace), m_size(kDefaultSize), m_flags(0) {}

CFontStyle::CFontStyle(const CFontStyle& other)
    : m_faceName(other.m_faceName), m_size(other.m_size), m_flags(other.m_flags)
{
}

CFontStyle::~CFontStyle() = default;

void CFontStyle::CopyFrom(const CFontStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    // Only the face copy can run out of memory. In that case the style becomes the default font
    // instead of passing the exception on.
    try {
        m_faceName = source->m_faceName;
        m_size = source->m_size;
        m_flags = source->m_flags;
    } catch (const std::bad_alloc&) {
        SetDefaults();
    }
}

void CFontStyle::Assign(const CFontStyle* source) { CopyFrom(source); }

void CFontStyle::SetDefaults()
{
    m_faceName = kDefaultFace;
    m_size = kDefaultSize;
    m_flags = 0;
}

CFontStyle& CFontStyle::operator=(const CFontStyle& other)
{
    // Self-assignment is filtered out here because CopyFrom treats it as a failed check and would
    // write the assertion line.
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CFontStyle::IsEqual(const CFontStyle& other) const
{
    return &other == this || (m_faceName == other.m_faceName && m_size == other.m_size && m_flags == other.m_flags);
}

int CFontStyle::GetOrientation() const
{
    if (m_flags & FSF_TOP_BOTTOM)
        return FO_TOP_BOTTOM;
    if (m_flags & FSF_BOTTOM_TOP)
        return FO_BOTTOM_TOP;
    return FO_NORMAL;
}

void CFontStyle::SetOrientation(int orientation)
{
    // Keeps only the four style bits, so both angle bits are cleared before at most one is set
    // again.
    m_flags &= FSF_BOLD | FSF_ITALIC | FSF_STRIKEOUT | FSF_UNDERLINE;
    if (orientation == FO_TOP_BOTTOM)
        m_flags |= FSF_TOP_BOTTOM;
    else if (orientation == FO_BOTTOM_TOP)
        m_flags |= FSF_BOTTOM_TOP;
}

// Without force an attribute is left out when it has its default value, so a reader gets the same
// font back only if its style starts from the defaults.
void CFontStyle::WriteXmlAttributes(CXMLOutputStream& stream, bool force) const
{
    if (force || m_faceName != kDefaultFace)
        stream.WriteAttribute("font-name", m_faceName);
    // Negated points become positive twips: the default -8 times -20 gives 160.
    if (force || m_size != kDefaultSize)
        stream.WriteLengthAttribute("font-size", m_size * -kTwipsPerPoint);
    if (force || IsBold())
        stream.WriteBoolAttribute("bold", IsBold());
    if (force || IsItalic())
        stream.WriteBoolAttribute("italic", IsItalic());
    if (force || IsStrikeout())
        stream.WriteBoolAttribute("strikeout", IsStrikeout());
    if (force || IsUnderline())
        stream.WriteBoolAttribute("underline", IsUnderline());
    const int orientation = GetOrientation();
    if (force || orientation != FO_NORMAL)
        stream.WriteAttribute("orient", kOrientationWords[static_cast<std::size_t>(orientation)]);
}

void CFontStyle::ReadXmlAttributes(CXMLInputStream& stream)
{
    stream.GetStringAttribute("font-name", m_faceName);
    if (const char* size = stream.FindAttribute("font-size")) {
        int twips = 0;
        // Integer division drops part points: 170 twips divided by -20 gives -8. A length that
        // does not parse leaves the size alone.
        if (NeutralNumbers().ParseLength(size, twips))
            m_size = twips / -kTwipsPerPoint;
    }
    // The present values seed the variables, so an attribute that is absent keeps its style.
    bool bold = IsBold();
    bool italic = IsItalic();
    bool strikeout = IsStrikeout();
    bool underline = IsUnderline();
    int orientation = GetOrientation();
    stream.GetBoolAttribute("bold", bold);
    stream.GetBoolAttribute("italic", italic);
    stream.GetBoolAttribute("strikeout", strikeout);
    stream.GetBoolAttribute("underline", underline);
    stream.GetEnumAttribute("orient", kOrientationWords, orientation);
    // This assignment drops the angle bits, so SetOrientation has to follow it to put them back.
    m_flags = static_cast<std::uint8_t>((bold ? FSF_BOLD : 0) | (italic ? FSF_ITALIC : 0) |
                                        (strikeout ? FSF_STRIKEOUT : 0) | (underline ? FSF_UNDERLINE : 0));
    SetOrientation(orientation);
}

std::string CFontStyle::ToCss() const
{
    std::string style;
    if (IsItalic())
        style += "italic ";
    if (IsBold())
        style += "bold ";
    // The CSS font shorthand needs style and weight before the size and the family last.
    // Decoration is not part of the shorthand and therefore follows as its own declaration.
    std::string css = style + NeutralNumbers().FormatLength(m_size * -kTwipsPerPoint, LU_POINTS) + " " + m_faceName;
    if (IsUnderline() || IsStrikeout()) {
        css += "; text-decoration:";
        if (IsUnderline())
            css += " underline";
        if (IsStrikeout())
            css += " line-through";
    }
    return css;
}

std::string CFontStyle::ToRtf() const
{
    // RTF counts in half points, so a size of -8 times -2 gives 16. The result ends in a control
    // word with no delimiter, so the caller has to add one before plain text.
    std::string rtf = "\\fs" + std::to_string(m_size * -2);
    if (IsItalic())
        rtf += "\\i";
    if (IsBold())
        rtf += "\\b";
    if (IsUnderline())
        rtf += "\\ul";
    if (IsStrikeout())
        rtf += "\\strike";
    return rtf;
}

void CFontStyle::ToLogFont(ChartLogFont& record) const
{
    record = ClearedLogFont();
    // A size of -8 becomes -80, and the sign stays negative.
    record.height = m_size * 10;
    FillStyleBytes(record, m_faceName, m_flags);
    FillAngle(record, m_flags);
}

void CreateStyleFont(const CFontStyle& style, ChartLogFont& font, int dpi)
{
    // The text angle is not applied here, so a turned style yields a record with escapement and
    // orientation 0.
    font = ClearedLogFont();
    // Points to pixels, rounded half away from zero; negative for a character height.
    font.height = -static_cast<std::int32_t>(std::lround(-static_cast<double>(style.m_size) * dpi / 72.0));
    FillStyleBytes(font, style.m_faceName, style.m_flags);
    font.outPrecision = kTrueTypePrecision;
    font.quality = kProofQuality;
}

// CFontSet

CFontSet::CFontSet() = default;

CFontSet::~CFontSet() = default;

int CFontSet::FindFont(const std::string& face, std::int32_t size, std::uint8_t flags)
{
    // The three lists share one index and grow together below; a push to only one of them would
    // mismatch every later font. Fonts are only appended here, so indexes already handed out stay
    // valid.
    for (std::size_t i = 0; i < m_faceNames.size(); ++i)
        if (m_flags[i] == flags && m_sizes[i] == size && m_faceNames[i] == face)
            return static_cast<int>(i);
    m_faceNames.push_back(face);
    m_sizes.push_back(size);
    m_flags.push_back(flags);
    return static_cast<int>(m_faceNames.size()) - 1;
}

void CFontSet::GetChartFont(int index, ChartLogFont& record) const
{
    // Cleared before the index check, so the caller never sees leftover values after a bad index.
    record = ClearedLogFont();
    if (!TV_CHECK(index >= 0 && index < GetCount()))
        return;
    const auto at = static_cast<std::size_t>(index);
    record.height = m_sizes[at];
    FillStyleBytes(record, m_faceNames[at], m_flags[at]);
    record.outPrecision = kTrueTypePrecision;
    record.clipPrecision = kClipLhAngles;
    record.quality = kProofQuality;
    FillAngle(record, m_flags[at]);
}

bool SendFontsToChart(tvplatform::IAppServices& app, tvplatform::WindowHandle chart, const CFontSet& set)
{
    const int textPad = app.GetProfileInt("Options", "TextPad", 0);
    tvplatform::SendWindowMessage(chart, CCM_SETFONTCOUNT, static_cast<tvplatform::WParam>(set.GetCount()), textPad);
    for (int index = 0; index < set.GetCount(); ++index) {
        ChartLogFont record;
        set.GetChartFont(index, record);
        // The message carries the address of a record that lives for this pass only, so the
        // receiver must be finished with it when the call returns.
        tvplatform::SendWindowMessage(chart, CCM_SETFONT, static_cast<tvplatform::WParam>(index),
                                      reinterpret_cast<tvplatform::LParam>(&record));
    }
    return true;
}
