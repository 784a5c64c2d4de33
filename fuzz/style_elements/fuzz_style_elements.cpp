// The style readers of the box formats with any bytes: "border", "line", "arrow", "item",
// "cell", "grid" and "connector" elements, as the view styles and override texts hold them.
// An element that reads is written with every value, read into a fresh style and written
// again: both texts must be the same.
#include "FuzzSupport.h"

#include "styles/ArrowStyle.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/LineStyle.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

// One style class: a fresh object to read into and its writer with every value.
struct SStyleKind
{
    std::unique_ptr<CXMLObject> object;
    std::function<void(CXMLOutputStream&)> write;
};

template <typename T, typename W>
SStyleKind Make(W writer)
{
    auto object = std::make_unique<T>();
    T* style = object.get();
    return {std::move(object), [style, writer](CXMLOutputStream& stream) { writer(*style, stream); }};
}

SStyleKind KindOf(std::string_view name)
{
    if (name == "border")
        return Make<CBorderStyle>([](CBorderStyle& s, CXMLOutputStream& o) { s.WriteXml(o, "b", nullptr); });
    if (name == "line")
        return Make<CLineStyle>([](CLineStyle& s, CXMLOutputStream& o) { s.WriteXml(o, "l", nullptr); });
    if (name == "arrow")
        return Make<CArrowStyle>([](CArrowStyle& s, CXMLOutputStream& o) { s.WriteXml(o, "a", nullptr); });
    if (name == "item")
        return Make<CItemStyle>([](CItemStyle& s, CXMLOutputStream& o) { s.WriteXml(o, "i", nullptr); });
    if (name == "cell")
        return Make<CCellStyle>([](CCellStyle& s, CXMLOutputStream& o) { s.WriteXml(o, "c", 1, 1, 0, true); });
    if (name == "grid")
        return Make<CGridStyle>([](CGridStyle& s, CXMLOutputStream& o) { s.WriteXml(o, "g", true); });
    if (name == "connector")
        return Make<CConnectorStyle>([](CConnectorStyle& s, CXMLOutputStream& o) { s.WriteXml(o, nullptr); });
    return {};
}

class CRootOwner : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (m_begun)
            return 0;
        m_begun = true;
        m_kind = KindOf(name);
        if (m_kind.object)
            m_kind.object->OnBegin(input);
        return 0;
    }

    bool m_begun = false;
    SStyleKind m_kind;
};

std::string Write(const SStyleKind& kind)
{
    std::string text;
    CXMLOutputStream stream(text);
    kind.write(stream);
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
    if (!input.ParseBuffer(text, owner) || !owner.m_kind.object)
        return 0;
    const std::string written = Write(owner.m_kind);
    CRootOwner again;
    CXMLInputStream second;
    TV_FUZZ_EXPECT(second.ParseBuffer(written, again) && again.m_kind.object, "written style does not read: " + written);
    const std::string rewritten = Write(again.m_kind);
    TV_FUZZ_EXPECT(rewritten == written, "first:\n" + written + "\nsecond:\n" + rewritten);
    return 0;
}
