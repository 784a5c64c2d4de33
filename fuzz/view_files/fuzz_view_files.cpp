// View files and the "views" element of a document over any bytes: the file read as the view
// manager reads a library file, and the bytes read as a document's "views" element. A file
// that reads is written as a view file, read again and must give the same view; a "views"
// element that reads must hold names unique within their project kind, and is written, read
// into a fresh manager and written again to the same text.
#include "FuzzSupport.h"

#include "platform/UiServices.h"
#include "tests/viewstyles/ViewsElementRoot.h"
#include "viewstyles/ViewManager.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
const tvfuzz::ScratchFile* g_copy = nullptr;

std::string Written(const CViewManager& manager) { return ViewsElementText(manager, 0, 1); }

std::string StyleText(CBaseViewStyle& style)
{
    std::string text;
    CXMLOutputStream stream(text);
    style.WriteXml(stream, nullptr, false, false);
    return text;
}

void CheckNamesUnique(const CViewManager& manager)
{
    std::set<std::pair<int, std::string>> names;
    for (int i = 0; i < manager.GetViewCount(); ++i) {
        const CBaseViewStyle& view = *manager.GetViewAt(i);
        TV_FUZZ_EXPECT(names.emplace(view.m_projectKind, view.m_name).second, "duplicate name " + view.m_name);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("Fuzzed.tvv");
    static const tvfuzz::ScratchFile copy("Copy.tvv");
    g_copy = &copy;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    for (const bool checkKind : {false, true}) {
        CViewManager library;
        if (!library.ReadViewFile(g_file->Path(), true, checkKind ? 0 : -1, checkKind, false)) {
            TV_FUZZ_EXPECT(library.GetViewCount() == 0, "a refused file left a view");
            continue;
        }
        TV_FUZZ_EXPECT(library.GetViewCount() == 1, "one file, one view");
        CBaseViewStyle& view = *library.GetViewAt(0);
        TV_FUZZ_EXPECT(view.m_name == "Fuzzed", "the file title names the view: " + view.m_name);
        TV_FUZZ_EXPECT(CViewManager::WriteViewFile(tvplatform::SilentUiServices(), g_copy->Path(), view),
                       "a read view cannot be written");
        CViewManager again;
        TV_FUZZ_EXPECT(again.ReadViewFile(g_copy->Path(), false, -1, false, false), "a written view does not read");
        const std::string first = StyleText(view);
        const std::string second = StyleText(*again.GetViewAt(0));
        TV_FUZZ_EXPECT(first == second, "first:\n" + first + "\nsecond:\n" + second);
    }

    CViewManager document;
    if (!ReadViewsElement(document, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    CheckNamesUnique(document);
    document.AddDefaultViews(1, 0);
    document.EnsureViewOfEachKind(0);
    CheckNamesUnique(document);
    const std::string text = Written(document);
    CViewManager back;
    TV_FUZZ_EXPECT(ReadViewsElement(back, text), "the written views do not read: " + text);
    const std::string textAgain = Written(back);
    TV_FUZZ_EXPECT(textAgain == text, text + "\nreads back as\n" + textAgain);
    return 0;
}
