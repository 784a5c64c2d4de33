// The view-style readers with any bytes: "wbs_view", "nd_view", "kanban_view" and "ts_view"
// elements with everything inside them ("dependencies", "group", "timescale", "positions",
// "grps", columns, bars, extra bars, gridlines, cell styles, callouts, override texts). A view that reads is written with its contents, read into a fresh style and
// written again: both texts must be the same. Every reader must refuse what it cannot take
// without an internal check failing.
#include "FuzzSupport.h"

#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/WBSViewStyle.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Hands the root element to the style the way the view manager does: the Kanban flag follows
// the element's name.
class CRootOwner : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (m_style)
            return 0;
        if (name == "wbs_view") {
            m_style = std::make_unique<CWBSViewStyle>();
        } else if (name == "nd_view" || name == "kanban_view") {
            auto network = std::make_unique<CNetworkViewStyle>();
            network->m_kanban = name == "kanban_view";
            m_style = std::move(network);
        } else if (name == "ts_view") {
            m_style = std::make_unique<CTaskSheetViewStyle>();
        } else {
            return 0;
        }
        m_style->OnBegin(input);
        return 0;
    }

    std::unique_ptr<CBaseViewStyle> m_style;
};

std::string Write(CBaseViewStyle& style, bool allValues)
{
    std::string text;
    CXMLOutputStream stream(text);
    style.WriteXml(stream, style.m_name.c_str(), true, allValues);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CRootOwner owner;
    CXMLInputStream input;
    if (!input.ParseBuffer(text, owner) || !owner.m_style)
        return 0;
    for (const bool allValues : {false, true}) {
        const std::string written = Write(*owner.m_style, allValues);
        CRootOwner again;
        CXMLInputStream second;
        TV_FUZZ_EXPECT(second.ParseBuffer(written, again) && again.m_style, "written view does not read: " + written);
        const std::string rewritten = Write(*again.m_style, allValues);
        TV_FUZZ_EXPECT(rewritten == written, "first:\n" + written + "\nsecond:\n" + rewritten);
    }
    return 0;
}
