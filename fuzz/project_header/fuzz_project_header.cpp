// The project file header reader (the head of a project document, a page-layout or a view
// file) over any bytes in a file, through the path the program opens.
#include "FuzzSupport.h"

#include "xml/ProjectFileHeader.h"

#include <cstdint>

namespace {
const tvfuzz::ScratchFile* g_file = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_file = &tvfuzz::ScratchFileNamed("header.tvp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_file->Write(data, size);
    CProjectInfo info;
    info.ReadFile(g_file->Path());
    return 0;
}
