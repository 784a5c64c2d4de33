// The program's fast XML tokenizer against the XML parser library on any bytes: where the
// tokenizer does not leave a document to the library, both must take it in or both refuse it,
// and what they take in must give the same events, read in one piece or in pieces of the size
// the first byte names.
#include "FuzzSupport.h"

#include "tests/support/XmlEventLog.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 64;
    const std::string_view document(reinterpret_cast<const char*>(data) + 1, size - 1);
    const tvtest::SXmlEventLog library = tvtest::ReadWithLibrary(document);
    for (const std::size_t pieces : {document.size() + 1, chunk}) {
        const tvtest::SXmlEventLog fast = tvtest::ReadWithTokenizer(document, pieces);
        if (fast.unsupported) {
            if (!fast.events.empty())
                tvfuzz::Fail("events before leaving the document to the library");
            continue;
        }
        if (fast.accepted != library.accepted)
            tvfuzz::Fail(std::string("the tokenizer ") + (fast.accepted ? "takes in" : "refuses") +
                         " what the library " + (library.accepted ? "takes in" : "refuses"));
        if (fast.accepted && fast.events != library.events)
            tvfuzz::Fail("different events:\n" + fast.events + "---\n" + library.events);
    }
    return 0;
}
