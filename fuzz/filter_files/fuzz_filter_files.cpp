// Filter files and the "filters" element of a document over any bytes: the file read as the
// library reads it and the bytes read as a document's "filters" element. Every filter read is
// written, read back and written again to the same text, and is prepared and evaluated
// against a few tasks.
#include "FuzzSupport.h"

#include "filters/FilterSpecificationManager.h"
#include "records/ProjectRecords.h"
#include "tests/filters/FiltersElementRoot.h"
#include "xml/XMLOutput.h"

#include <cstdint>
#include <string>

namespace {

const tvfuzz::ScratchFile* g_file = nullptr;
CProjectRecords* g_records = nullptr;

std::string Written(const CFilterSpecificationManager& manager) { return FiltersDocumentText(manager); }

void Check(CFilterSpecificationManager& manager)
{
    const std::string text = Written(manager);
    CFilterSpecificationManager again(g_records->Services());
    CFiltersElementRoot root(again);
    CXMLInputStream input;
    TV_FUZZ_EXPECT(input.ParseBuffer(text, root), input.GetErrorText() + " in " + text);
    const std::string textAgain = Written(again);
    TV_FUZZ_EXPECT(textAgain == text, text + "\nreads back as\n" + textAgain);
    std::vector<std::string> names;
    manager.GetFilterNames(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        TV_FUZZ_EXPECT(manager.FindFilterByName(names[i]) == static_cast<int>(i), "duplicate name " + names[i]);

    for (auto& filter : manager.m_filters) {
        if (!CFilterSpecification::PrepareExpression(*filter, *g_records))
            continue;
        for (int i = 0; i < g_records->TaskList().GetTaskCount(); ++i)
            CFilterSpecification::Evaluate(*filter, *g_records, *g_records->GetTaskDataAt(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("Fuzzed.tvf");
    static CProjectRecords records{CProjectServices()};
    for (int i = 1; i <= 3; ++i)
        records.CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
    records.GetTaskDataAt(1)->SetText(FID_NAME, "Cable");
    records.GetTaskDataAt(2)->SetDate(FID_START, MakeDateValue(2025, 3, 5, 8));
    records.GetTaskDataAt(3)->SetFlag(FID_MILESTONE, 1);
    g_records = &records;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    CFilterSpecificationManager library(g_records->Services());
    if (library.ReadFilterFile(g_file->Path()))
        Check(library);
    CFilterSpecificationManager document(g_records->Services());
    CFiltersElementRoot root(document);
    CXMLInputStream input;
    if (input.ParseBuffer(std::string_view(reinterpret_cast<const char*>(data), size), root))
        Check(document);
    return 0;
}
