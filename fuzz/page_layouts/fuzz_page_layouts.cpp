// Page layouts over any bytes: the bytes read as a page-layout file (".tvp") the way the
// library folder and the open command read one, and as a document's "pageLayouts" element. A
// refused file leaves the list as it was; an accepted one adds one layout named after the file.
// What was read is written (as a file, and as an element), read back and written again to the
// same text, and the names of an element's layouts stay unique.
#include "FuzzSupport.h"

#include "platform/UiServices.h"
#include "printing/PrintStyleManager.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
const tvfuzz::ScratchFile* g_copy = nullptr;

// A document root that hands "pageLayouts" to the manager.
struct SLayoutsRoot : CXMLObject {
    explicit SLayoutsRoot(CPrintStyleManager& target) : layouts(target) {}
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "pageLayouts")
            layouts.OnBegin(input);
        return 0;
    }
    CPrintStyleManager& layouts;
};

std::string Written(const CPrintStyleManager& manager, int writeAll)
{
    std::string text;
    CXMLOutputStream stream(text);
    manager.WriteXml(stream, writeAll);
    return text;
}

std::string LayoutText(const CPrintStyle& layout)
{
    std::string text;
    CXMLOutputStream stream(text);
    layout.WriteXml(stream, nullptr, true);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("Fuzzed.tvp");
    static const tvfuzz::ScratchFile copy("Copy.tvp");
    g_copy = &copy;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    {
        CPrintStyleManager library;
        library.CreateDefaultLayout();
        if (!library.LoadLayoutFile(g_file->Path())) {
            TV_FUZZ_EXPECT(library.GetCount() == 1 && library.GetAt(0)->m_name == "Default",
                           "a refused file changed the list");
            TV_FUZZ_EXPECT(!library.GetLoadError().empty(), "a refused file without a reason");
        } else {
            TV_FUZZ_EXPECT(library.GetCount() == 2, "one file, one layout");
            const CPrintStyle& layout = *library.GetAt(1);
            TV_FUZZ_EXPECT(layout.m_name == "Fuzzed", "the file title names the layout: " + layout.m_name);
            TV_FUZZ_EXPECT(SavePageLayoutFile(tvplatform::SilentUiServices(), g_copy->Path(), layout),
                           "a read layout cannot be written");
            CPrintStyleManager again;
            TV_FUZZ_EXPECT(again.LoadLayoutFile(g_copy->Path()), "a written layout does not read");
            CPrintStyleManager third;
            const std::string second = LayoutText(*again.GetAt(0));
            TV_FUZZ_EXPECT(SavePageLayoutFile(tvplatform::SilentUiServices(), g_copy->Path(), *again.GetAt(0)),
                           "a read layout cannot be written");
            TV_FUZZ_EXPECT(third.LoadLayoutFile(g_copy->Path()), "a written layout does not read");
            const std::string thirdText = LayoutText(*third.GetAt(0));
            TV_FUZZ_EXPECT(second == thirdText, "second:\n" + second + "\nthird:\n" + thirdText);
        }
    }

    CPrintStyleManager document;
    SLayoutsRoot root(document);
    CXMLInputStream input;
    if (!input.ParseBuffer(std::string_view(reinterpret_cast<const char*>(data), size), root))
        return 0;
    std::set<std::string> names;
    for (const std::string& name : document.GetLayoutNames())
        TV_FUZZ_EXPECT(names.insert(name).second, "duplicate name " + name);
    for (const int writeAll : {0, 1}) {
        const std::string first = Written(document, writeAll);
        CPrintStyleManager again;
        SLayoutsRoot againRoot(again);
        CXMLInputStream reader;
        TV_FUZZ_EXPECT(reader.ParseBuffer(first, againRoot), "a written element does not read:\n" + first);
        CPrintStyleManager third;
        SLayoutsRoot thirdRoot(third);
        CXMLInputStream thirdReader;
        const std::string second = Written(again, writeAll);
        TV_FUZZ_EXPECT(thirdReader.ParseBuffer(second, thirdRoot), "a written element does not read:\n" + second);
        const std::string thirdText = Written(third, writeAll);
        TV_FUZZ_EXPECT(second == thirdText, "second:\n" + second + "\nthird:\n" + thirdText);
    }
    return 0;
}
