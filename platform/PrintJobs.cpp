#include "platform/PrintJobs.h"

namespace tvplatform {
namespace {

class NoPrintJobs : public IPrintJobs
{
public:
    PrintOutcome Print(const PrintJobRequest&, IPrintClient&) override { return PrintOutcome::Cancelled; }
};

NoPrintJobs g_none;
IPrintJobs* g_installed = nullptr;

} // namespace

IPrintJobs& PrintJobs() { return g_installed ? *g_installed : g_none; }
void SetPrintJobs(IPrintJobs* jobs) { g_installed = jobs; }
IPrintJobs* InstalledPrintJobs() { return g_installed; }

} // namespace tvplatform
