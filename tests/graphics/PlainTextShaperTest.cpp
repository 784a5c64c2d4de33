// The short way of shaping plain text against the full text layout: the same widths, baselines
// and drawn output, and the layout for every text or font the short way does not take.
#include "graphics/PlainTextShaper.h"
#include "graphics/DeviceContext.h"

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tvplatform;

namespace {

struct FontCase
{
    const char* name;
    const char* face;
    // Negative asks for a character height, positive for a cell height that includes the internal
    // leading, as in a Windows LOGFONT.
    int height;
    int weight;
    bool italic;
    bool underline;
};

const FontCase kFonts[] = {
    {"sans at screen size", "Arial", -13, 400, false, false},
    {"serif bold italic", "Times New Roman", -40, 700, true, false},
    {"monospace, printer font size", "Courier New", -8, 400, false, false},
    {"cell height", "DejaVu Sans", 16, 400, false, false},
    {"substituted face", "Tahoma", -11, 400, false, false},
    {"very large", "Arial", -900, 400, false, false},
    {"underlined (always the layout)", "Arial", -13, 400, false, true},
};

struct TextCase
{
    const char* name;
    std::string text;
};

// The cases carry no expected route. The tests ask PlainTextShaper::IsPlain, so a new entry is
// measured in any case and also drawn if it counts as plain.
std::vector<TextCase> TextCases()
{
    std::string longText;
    // The size is tested before each append, so the text ends on a whole phrase: 125 phrases, 3015
    // bytes.
    for (int i = 0; longText.size() < 3000; ++i)
        longText += "Task " + std::to_string(i) + " (AV/To, fi-ffl) ";
    // Some literals are split after a hex escape because the escape takes every hex digit that
    // follows: "\x01b" would be the one character 0x1B, not 0x01 and then b.
    return {
        {"plain", "Cell 12.3"},
        {"kerning pairs", "AVAWAY To Ty LT P. r,"},
        {"ligature letters", "office fluff ffi"},
        {"digits only", "1234.50"},
        {"punctuation only", "(#*) -- ; ... $%&"},
        {"one blank", " "},
        {"blanks around", "  a  "},
        {"wide glyphs", "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA"},
        {"combining marks", "e\xCC\x81" "a\xCC\x88 plain"},
        {"right to left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"mixed directions", "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123"},
        {"tab", "a\tb"},
        {"line break", "a\nb"},
        {"control character", "a\x01" "b"},
        {"latin letters beyond ascii", "Gr\xC3\xB6\xC3\x9F" "e"},
        {"empty", ""},
        {"very long", longText},
    };
}

std::unique_ptr<Font> MakeFont(const FontCase& c)
{
    LogFontRecord record;
    record.SetFaceName(c.face);
    record.height = c.height;
    record.weight = c.weight;
    record.italic = c.italic ? 1 : 0;
    record.underline = c.underline ? 1 : 0;
    return std::make_unique<Font>(record);
}

// The full layout of a text, as the device context made it before plain text had a short way.
PangoLayout* FullLayout(const Font& font, const std::string& text)
{
    // The caller owns the returned layout and must release it with g_object_unref.
    PangoLayout* layout = pango_layout_new(SharedTextContext());
    pango_layout_set_font_description(layout, font.Description());
    // A Pango font description has no underline, so it has to be set as an attribute over the
    // whole text.
    if (font.Record().underline) {
        PangoAttrList* list = pango_attr_list_new();
        pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, list);
        // The layout holds its own reference to the list, so only the local one is dropped here.
        pango_attr_list_unref(list);
    }
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// Both figures are in Pango units, PANGO_SCALE (1024) to one device unit, so the tests divide
// before comparing.
struct LayoutFigures
{
    int width;
    int baseline;
};

LayoutFigures Figures(const Font& font, const std::string& text)
{
    PangoLayout* layout = FullLayout(font, text);
    PangoRectangle logical;
    // The logical extents are taken, not the ink, so that the blanks in "  a  " count towards the
    // width.
    pango_layout_get_extents(layout, nullptr, &logical);
    LayoutFigures figures{logical.width, pango_layout_get_baseline(layout)};
    g_object_unref(layout);
    return figures;
}

// Cairo hands over the PDF in pieces. The closure is the string that collects them in order, and
// it must outlive the writing.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws the texts one under the other at an uneven scale and offset, as printing does, either
// through the full layout or the short way, and gives the PDF bytes and the pixels.
struct Drawn
{
    std::string pdf;
    std::vector<unsigned char> pixels;
};

Drawn DrawAll(const Font& font, const std::vector<std::string>& texts, bool shortWay)
{
    Drawn drawn;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(AppendBytes, &drawn.pdf, 612, 792);
    // Without a fixed date cairo would write the current time, and two runs could differ in their
    // bytes although they drew the same.
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, "2020-01-01T00:00:00Z");
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 600);
    for (cairo_surface_t* surface : {pdf, image}) {
        cairo_t* cr = cairo_create(surface);
        double y = 3.37;
        for (const std::string& text : texts) {
            // Saving and restoring around each text keeps the translation and scale from piling up
            // on the next one.
            cairo_save(cr);
            cairo_translate(cr, 7.61, y);
            cairo_scale(cr, 0.1536, 0.1536);
            // The start is off the pixel grid: the first text begins at x = 7.61 - 0.5 * 0.1536 =
            // 7.5332, so a small error in placing shows in the output.
            cairo_move_to(cr, -0.5, 0.25);
            cairo_set_source_rgb(cr, 0.2, 0.1, 0.6);
            if (shortWay) {
                ShapedLine line;
                EXPECT_TRUE(PlainTextShaper::Shared().Shape(font, text, line)) << text;
                line.Show(cr);
            } else {
                PangoLayout* layout = FullLayout(font, text);
                pango_cairo_show_layout(cr, layout);
                g_object_unref(layout);
            }
            cairo_restore(cr);
            y += 9.13;
        }
        cairo_destroy(cr);
    }
    // Finishing writes the rest of the PDF into drawn.pdf, which is incomplete until then.
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    // Pending drawing must reach the image's memory before its bytes are read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    drawn.pixels.assign(data, data + cairo_image_surface_get_stride(image) * cairo_image_surface_get_height(image));
    cairo_surface_destroy(image);
    return drawn;
}

} // namespace

TEST(PlainTextShaperTest, MeasuresAsTheFullLayoutDoes)
{
    auto memory = DeviceContext::CreateMemory();
    for (const FontCase& fontCase : kFonts) {
        SCOPED_TRACE(fontCase.name);
        auto font = MakeFont(fontCase);
        memory->SelectFont(font.get());
        for (const TextCase& textCase : TextCases()) {
            SCOPED_TRACE(textCase.name);
            LayoutFigures expected = Figures(*font, textCase.text);
            ShapedLine line;
            bool shortWay = PlainTextShaper::Shared().Shape(*font, textCase.text, line);
            // Shape must refuse exactly the texts that are not plain and the underlined fonts; a
            // refusal leaves the line empty.
            EXPECT_EQ(shortWay, PlainTextShaper::IsPlain(textCase.text) && !fontCase.underline);
            if (shortWay) {
                // Exact comparison works because dividing whole units by a power of two loses
                // nothing in a double.
                EXPECT_EQ(line.Width(), expected.width / double(PANGO_SCALE));
                EXPECT_EQ(line.Baseline(), expected.baseline / double(PANGO_SCALE));
                EXPECT_EQ(line.Text(), textCase.text);
            } else {
                EXPECT_TRUE(line.Text().empty());
            }
            // The context must give the layout's width whichever way it measures, rounded to whole
            // units with halves away from zero: 53760 units are 52.5 and give 53.
            EXPECT_EQ(memory->GetTextExtent(textCase.text).cx, std::lround(expected.width / double(PANGO_SCALE)));
        }
    }
}

TEST(PlainTextShaperTest, RandomPlainTextsMeasureAsTheFullLayoutDoes)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(24);
    for (const FontCase& fontCase : kFonts) {
        if (fontCase.underline)
            continue;
        SCOPED_TRACE(fontCase.name);
        auto font = MakeFont(fontCase);
        // One line is reused for all texts of a font, so anything left from an earlier Shape would
        // show up as a wrong width.
        ShapedLine line;
        for (int i = 0; i < 400; ++i) {
            std::string text;
            int length = 1 + static_cast<int>(random() % 24);
            bool lettersFree = i % 3 == 0;  // common-script text takes a run of its own
            for (int k = 0; k < length; ++k) {
                // Gives 0x20 to 0x7E, the printable ASCII characters.
                char c = static_cast<char>(0x20 + random() % 95);
                // Setting bit 0x20 folds upper case onto lower case, so one range test finds both.
                // A letter becomes a digit: 'A' is 65, and 65 % 10 gives '5'.
                if (lettersFree && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))
                    c = static_cast<char>('0' + (c % 10));
                text += c;
            }
            ASSERT_TRUE(PlainTextShaper::Shared().Shape(*font, text, line)) << text;
            EXPECT_EQ(line.Width(), Figures(*font, text).width / double(PANGO_SCALE)) << text;
        }
    }
}

TEST(PlainTextShaperTest, DrawsWhatTheFullLayoutDraws)
{
    // Only plain texts are kept, as DrawAll expects Shape to accept each one on the short way.
    std::vector<std::string> plain;
    for (const TextCase& textCase : TextCases())
        if (PlainTextShaper::IsPlain(textCase.text))
            plain.push_back(textCase.text);
    for (const FontCase& fontCase : kFonts) {
        if (fontCase.underline)
            continue;
        SCOPED_TRACE(fontCase.name);
        auto font = MakeFont(fontCase);
        Drawn byLayout = DrawAll(*font, plain, false);
        Drawn byShaper = DrawAll(*font, plain, true);
        EXPECT_EQ(byShaper.pdf, byLayout.pdf);
        EXPECT_TRUE(byShaper.pixels == byLayout.pixels);
        // Two empty outputs would also be equal, so this makes sure that something was written.
        EXPECT_GT(byLayout.pdf.size(), 1000u);
    }
}

TEST(PlainTextShaperTest, AContextDrawsPlainAndOtherTextAlike)
{
    // A context's text drawn at printer scale: plain text (the short way) and the same text with
    // a character only the layout takes differ only where that character is.
    LogFontRecord record;
    record.SetFaceName("Arial");
    record.height = -8;
    Font font(record);
    Bitmap plainTarget(600, 100), otherTarget(600, 100);
    for (Bitmap* target : {&plainTarget, &otherTarget}) {
        target->Fill(0xFFFFFF);
        DeviceContext dc(*target, 600);
        dc.SetMapMode(MapMode::Anisotropic);
        // Both axes scale by 4800 / 576 = 6600 / 792 = 8.33, so the rectangle's right edge at 60
        // lands near pixel 500 and its bottom at 10 near 83, inside the bitmap.
        dc.SetWindowExt(576, 792);
        dc.SetViewportExt(4800, 6600);
        dc.SelectFont(&font);
        dc.SetBkTransparent(true);
        RectI rect{1, 1, 60, 10};
        // The trailing tab sends the second text through the layout but leaves no ink, so the two
        // bitmaps can be compared pixel by pixel.
        dc.DrawText(target == &plainTarget ? "Cell 9.9" : "Cell 9.9\t", rect, kTextLeft | kTextSingleLine | kTextNoPrefix);
    }
    int inked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 600; ++x) {
            ASSERT_EQ(plainTarget.PixelAt(x, y), otherTarget.PixelAt(x, y)) << x << "," << y;
            inked += plainTarget.PixelAt(x, y) != 0xFFFFFFu;
        }
    // Guards against both targets staying blank, which would pass the comparison above.
    EXPECT_GT(inked, 50);
}
