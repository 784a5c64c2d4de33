#pragma once

#include "platform/Window.h"

#include <cstdint>
#include <string>
#include <vector>

class CXMLInputStream;
class CXMLOutputStream;
struct ChartLogFont;
namespace tvplatform {
class IAppServices;
}

// Style bits of a font's flags byte.
enum FontStyleFlag : std::uint8_t {
    FSF_BOLD = 0x01,
    FSF_ITALIC = 0x02,
    FSF_STRIKEOUT = 0x04,
    FSF_UNDERLINE = 0x08,
    FSF_TOP_BOTTOM = 0x10, // text turned a quarter turn clockwise
    FSF_BOTTOM_TOP = 0x20, // text turned a quarter turn counter-clockwise
};

// Text orientations of a font.
enum FontOrientation : int { FO_NORMAL = 0, FO_TOP_BOTTOM = 1, FO_BOTTOM_TOP = 2 };

// The font of one text element of a chart: face, size in whole points and style flags.
class CFontStyle
{
public:
    static constexpr const char* kDefaultFace = "Arial";
    // 8 points, stored negated.
    static constexpr std::int32_t kDefaultSize = -8;

    CFontStyle();
    CFontStyle(const CFontStyle& other);
    virtual ~CFontStyle();
    // A null source or the style itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CFontStyle* source);
    virtual void Assign(const CFontStyle* source);
    virtual void SetDefaults();
    CFontStyle& operator=(const CFontStyle& other);
    // Same face (case-sensitive), size and flags.
    virtual bool IsEqual(const CFontStyle& other) const;

    // 0 normal, 1 top to bottom, 2 bottom to top (the top-to-bottom bit wins).
    int GetOrientation() const;
    // Any value but 1 and 2 means normal.
    void SetOrientation(int orientation);
    bool IsBold() const { return (m_flags & FSF_BOLD) != 0; }
    bool IsItalic() const { return (m_flags & FSF_ITALIC) != 0; }
    bool IsStrikeout() const { return (m_flags & FSF_STRIKEOUT) != 0; }
    bool IsUnderline() const { return (m_flags & FSF_UNDERLINE) != 0; }

    // The font as attributes of the element being written: only what differs from the
    // defaults, or everything when forced.
    void WriteXmlAttributes(CXMLOutputStream& stream, bool force) const;
    // Reads the attributes present; the others keep their values.
    void ReadXmlAttributes(CXMLInputStream& stream);
    // "italic bold 8pt Arial; text-decoration: underline line-through".
    std::string ToCss() const;
    // "\fs16\i\b\ul\strike": the size in half points, then the style words.
    std::string ToRtf() const;
    // The logical font with its height in tenths of a point (negative) and the text angle.
    void ToLogFont(ChartLogFont& record) const;

    std::string m_faceName;
    // Whole points, negated.
    std::int32_t m_size;
    // FontStyleFlag bits.
    std::uint8_t m_flags;
};

// The request for a font of the style on a device of `dpi` pixels per inch: character height
// in pixels, TrueType output at proof quality, no angle. The drawing layer creates the font.
void CreateStyleFont(const CFontStyle& style, ChartLogFont& font, int dpi);

// The distinct fonts of one chart; chart items name a font by its index here.
class CFontSet
{
public:
    CFontSet();
    virtual ~CFontSet();

    // Index of the font with these flags, size and face (case-sensitive); appended when the
    // set does not hold it yet.
    int FindFont(const std::string& face, std::int32_t size, std::uint8_t flags);
    int GetCount() const { return static_cast<int>(m_faceNames.size()); }
    // The record a chart window receives for a font: height in points (negative), TrueType
    // output, angles that follow the coordinate system, proof quality. An index outside the
    // set writes the assertion line and leaves the record cleared.
    void GetChartFont(int index, ChartLogFont& record) const;

    std::vector<std::string> m_faceNames;
    std::vector<std::int32_t> m_sizes;
    std::vector<std::uint8_t> m_flags;
};

// Sends the set to a chart window before the items that use it: the font count with the text
// padding of the application's "TextPad" setting (section "Options"), then each font in index
// order. True.
bool SendFontsToChart(tvplatform::IAppServices& app, tvplatform::WindowHandle chart, const CFontSet& set);
