// The XML reading framework with any bytes: read from a buffer in one call and from a stream
// in blocks, every attribute of every element taken through every typed getter, and the
// sub-trees of elements named "copy" taken over by the extractor. A copied sub-tree must read
// back as well-formed XML with the names, attributes and text of the original.
#include "FuzzSupport.h"

#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 4> kWords = {"none", "first", "second", "last"};

// Takes every attribute through every getter; hands "copy" sub-trees to an extractor.
class CProbe : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        std::vector<std::string> names;
        for (const char* const* pair = input.GetAttributes(); pair && pair[0]; pair += 2)
            names.emplace_back(pair[0]);
        for (const std::string& attribute : names) {
            std::string text;
            int number = 0;
            bool flag = false;
            DateValue date;
            COLORREF colour = 0;
            input.GetStringAttribute(attribute, text);
            input.GetIntAttribute(attribute, number);
            input.GetBoolAttribute(attribute, flag);
            input.GetBoundedNumberAttribute(attribute, number);
            input.GetLengthOrPercentAttribute(attribute, number);
            input.GetDateAttribute(attribute, date);
            input.GetDateAttribute(attribute, date, MakeDateValue(2000, 1, 1, 8));
            input.GetColorAttribute(attribute, colour);
            input.GetEnumAttribute(attribute, kWords, number);
        }
        if (name == "copy") {
            m_copies.emplace_back(std::make_unique<SCopy>());
            SCopy& copy = *m_copies.back();
            copy.extractor.m_collectListModes = m_collectListModes;
            copy.extractor.OnBegin(input);
            copy.extractor.OnStartElement(input, name);
        }
        return 0;
    }
    void OnCharacterData(CXMLInputStream&, std::string_view text) override { m_textBytes += text.size(); }

    struct SCopy
    {
        std::string text;
        CXMLOutputStream output{text};
        CXMLExtractorObject extractor{output};
    };
    std::vector<std::unique_ptr<SCopy>> m_copies;
    std::size_t m_textBytes = 0;
    bool m_collectListModes = false;
};

// The content of the "copy" sub-trees as the extractor keeps it: names, attributes in order and
// text without tabs and line feeds. Copies inside a copy belong to the outer one.
class CCanonical : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (m_copyDepth < 0 && name == "copy") {
            m_copyDepth = input.GetDepth();
            m_copies.emplace_back();
        }
        if (m_copyDepth < 0)
            return 0;
        std::string& out = m_copies.back();
        out += "<";
        out += name;
        for (const char* const* pair = input.GetAttributes(); pair && pair[0]; pair += 2) {
            out += ' ';
            out += pair[0];
            out += "=\"";
            out += input.DecodeUtf8(pair[1]);
            out += '"';
        }
        out += ">";
        return 0;
    }
    void OnCharacterData(CXMLInputStream&, std::string_view text) override
    {
        if (m_copyDepth < 0)
            return;
        for (char c : text)
            if (c != '\t' && c != '\n')
                m_copies.back() += c;
    }
    void OnEndElement(CXMLInputStream& input, std::string_view name) override
    {
        if (m_copyDepth < 0)
            return;
        m_copies.back() += "</" + std::string(name) + ">";
        if (input.GetDepth() == m_copyDepth + 1)
            m_copyDepth = -1;
    }

    std::vector<std::string> m_copies;

private:
    int m_copyDepth = -1;
};

// Each copy reads back as well-formed XML with the content of the sub-tree it was taken from.
void CheckCopies(const std::string& bytes, const CProbe& probe)
{
    CCanonical original;
    CXMLInputStream input;
    TV_FUZZ_EXPECT(input.ParseBuffer(bytes, original), "the second reading failed: " + input.GetErrorText());
    TV_FUZZ_EXPECT(original.m_copies.size() == probe.m_copies.size(), "copies differ in number");
    for (std::size_t i = 0; i < original.m_copies.size(); ++i) {
        const std::string& text = probe.m_copies[i]->text;
        CCanonical copy;
        CXMLInputStream again;
        TV_FUZZ_EXPECT(again.ParseBuffer(text, copy), again.GetErrorText() + " in the copy " + text);
        TV_FUZZ_EXPECT(copy.m_copies.size() == 1 && copy.m_copies[0] == original.m_copies[i],
                       "the sub-tree " + original.m_copies[i] + " is copied as " + text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool collectListModes = size > 0 && (data[0] & 1) != 0;

    CProbe fromBuffer;
    fromBuffer.m_collectListModes = collectListModes;
    CXMLInputStream input;
    const bool parsed = input.ParseBuffer(bytes, fromBuffer);

    CProbe fromStream;
    fromStream.m_collectListModes = collectListModes;
    std::istringstream stream(bytes);
    CXMLInputStream blockInput;
    blockInput.ParseOpenFile(fromStream, stream);

    // With list modes collected the copies leave those attributes out.
    if (parsed && !collectListModes)
        CheckCopies(bytes, fromBuffer);
    return 0;
}
