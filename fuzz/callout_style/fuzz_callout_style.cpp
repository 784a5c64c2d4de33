// The default callout style file ("TextBox.qcf") over any bytes, read as the program reads it at
// start-up. A refused file leaves the style as it was; what an accepted one gave is written as a
// save writes it, read into a fresh style and written again to the same text.
#include "FuzzSupport.h"

#include "styles/AnnotationDefaultStyle.h"

#include <cstdint>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
const tvfuzz::ScratchFile* g_copy = nullptr;

// A style that differs from the defaults in every part, so that a refused file that changed
// anything shows.
CAnnotationDefaultStyle MarkedStyle()
{
    CAnnotationDefaultStyle style;
    style.m_width = 1234;
    style.m_height = 567;
    style.m_border.m_color = 0x123456;
    style.m_cell.m_font.m_faceName = "Marked";
    style.m_line.m_color = 0x654321;
    return style;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed(CAnnotationDefaultStyle::kFileName);
    static const tvfuzz::ScratchFile copy(CAnnotationDefaultStyle::kFileName);
    g_copy = &copy;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    CAnnotationDefaultStyle style = MarkedStyle();
    const std::string before = style.ToXml();
    if (!style.LoadFromFile(g_file->Path().string())) {
        TV_FUZZ_EXPECT(style.ToXml() == before, "a refused file changed the style:\n" + style.ToXml());
        return 0;
    }
    // The text a save writes (without the safe save's flush to disk, which would slow every run).
    const std::string first = style.ToXml();
    g_copy->Write(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
    CAnnotationDefaultStyle again;
    TV_FUZZ_EXPECT(again.LoadFromFile(g_copy->Path().string()), "a saved style does not read:\n" + first);
    const std::string second = again.ToXml();
    TV_FUZZ_EXPECT(second == first, first + "\nreads back as\n" + second);
    return 0;
}
