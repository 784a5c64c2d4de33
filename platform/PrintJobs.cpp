/*
 * Supplies a shared print service that never calls the client and reports every job as cancelled.
 */
#include "platform/PrintJobs.h"

namespace tvplatform {
namespace {

class NoJobs : public IPrintJobs
{
public:
    PrintOutcome Print(const PrintJobRequest&, IPrintClient&) override { return PrintOutcome::Cancelled; }
};

} // namespace

IPrintJobs& NoPrintJobs()
{
    static NoJobs none;
    return none;
}

} // namespace tvplatform
