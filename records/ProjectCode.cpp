#include "records/ProjectCode.h"

#include "records/ProjectRecords.h"

#include <cstdint>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// FNV-1a over the summary texts, so that the code changes with the project it was made for.
std::uint32_t SummaryCheck(const CProjectRecords& records)
{
    std::uint32_t hash = 2166136261u;
    for (const std::string* text : {&records.Settings().GetTitle(), &records.Settings().GetCompany(), &records.Settings().GetAuthor(), &records.Settings().GetSubject()}) {
        for (const unsigned char c : *text) {
            hash ^= c;
            hash *= 16777619u;
        }
        hash ^= 0xFFu;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

// Layout: "P", the four permissions as "0"/"1" (view switching, outlining, hyperlinks, task
// information), then seven hex digits of the summary check.
std::string MakeProjectCode(const CProjectRecords& records)
{
    std::string code = "P";
    for (const int permit : {records.Settings().GetPermitViewSwitch(), records.Settings().GetPermitOutlining(), records.Settings().GetPermitHyperlinks(),
                             records.Settings().GetPermitTaskInfo()})
        code += permit ? '1' : '0';
    const std::uint32_t check = SummaryCheck(records);
    for (int shift = 24; shift >= 0; shift -= 4)
        code += kHexDigits[(check >> shift) & 0xF];
    return code;
}

bool ApplyProjectCode(CProjectRecords& records, const std::string& code)
{
    if (code.size() != kProjectCodeLength)
        return false;
    CProjectSettings& settings = records.Settings();
    const auto permit = [&code](int i) { return code[1 + i] == '0' ? 0 : 1; };
    settings.SetPermitViewSwitch(permit(0));
    settings.SetPermitOutlining(permit(1));
    settings.SetPermitHyperlinks(permit(2));
    settings.SetPermitTaskInfo(permit(3));
    records.Settings().SetPermissionsFromDocument(1);
    return true;
}
