// The readers of a document's lists: the "resources" element (also the default resource pool
// file) and the "valuelist" element, over any bytes in a buffer; then what was read is shown:
// the bytes as a typed names text read into an assignment, shown again and typed once more (the
// same assignment), and every value list written out.
#include "FuzzSupport.h"

#include "structure/AssignmentText.h"
#include "structure/ProjectResourceSet.h"
#include "structure/ValueList.h"
#include "values/NumberType.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hands "valuelist" elements to lists of their own and "resources" to the set.
class CListsRoot : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "valuelist" && lists.size() < 64) {
            lists.push_back(std::make_unique<CValueList>(244));
            lists.back()->OnBegin(input);
        } else if (name == "resources") {
            resources.OnStartElement(input, name);
        }
        return 0;
    }
    CProjectResourceSet resources;
    std::vector<std::unique_ptr<CValueList>> lists;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CListsRoot root;
    CXMLInputStream input;
    input.ParseBuffer(text, root);

    CProjectResourceSet& set = root.resources;
    set.SetDisplaySeparator(U',');
    const CNumberType numbers;
    std::string assignments;
    if (set.ParseResourceNames(text, assignments, numbers, U',')) {
        const std::string shown = set.FormatAssignment(assignments, 0, numbers);
        std::string again;
        // Blank names and names that hold the separator or brackets do not read back as one name.
        bool plainNames = true;
        for (int i = 0; i < set.GetCount() && plainNames; ++i)
            plainNames = set.GetName(i).find_first_not_of(" \t\n\r\v\f") != std::string::npos &&
                         set.GetName(i).find_first_of(",[]") == std::string::npos;
        if (plainNames && (!set.ParseResourceNames(shown, again, numbers, U',') || again != assignments))
            tvfuzz::Fail("an assignment shown as names did not read back the same");
    }
    for (int mode = 0; mode <= 2; ++mode)
        set.FormatAssignment(text, mode, numbers);

    std::string written;
    CXMLOutputStream out(written);
    set.WriteXML(out, true);
    for (const auto& list : root.lists)
        list->WriteXML(out);
    return 0;
}
