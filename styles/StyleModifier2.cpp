/*
 * Strips an override text down to its elements inside the container and shifts the entry ids that
 * carry no subproject number. Since the container's tags are dropped, the output is a run of
 * entries without a root element.
 */
#include "styles/StyleModifier2.h"

#include "xml/XMLOutput.h"

namespace {
// Keys from here up carry a subproject number and keep their value.
constexpr TaskKey kFirstSubprojectKey = TaskKey{1} << kSubprojectKeyShift;
} // namespace

CStyleModifier2::CStyleModifier2(std::string_view container, CXMLOutputStream& output, std::string_view entry,
                                 std::string_view idAttribute, TaskKey offset)
    : CStyleFilter(output, container, entry, idAttribute), m_offset(offset)
{
}

CStyleModifier2::~CStyleModifier2() = default;

int CStyleModifier2::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (IsContainer(name))
        return 0;
    TaskKey id = 0;
    // The id must be read before it is compared: it starts at 0, which would pass the range test
    // for an entry that has no id.
    if (IsEntry(name) && ReadEntryId(input, id) && id < kFirstSubprojectKey) {
        // With an offset of 100, id 5 becomes 105, while 0x400005 is copied unchanged.
        const TaskKey moved = id + m_offset;
        CopyStart(input, name, m_output, &moved);
    } else {
        CopyStart(input, name, m_output);
    }
    return 0;
}

void CStyleModifier2::OnEndElement(CXMLInputStream&, std::string_view name)
{
    // Mirrors the start tag's rule, so the output gets no end tag for a container it never opened.
    if (!IsContainer(name))
        m_output.EndElement(name);
}
