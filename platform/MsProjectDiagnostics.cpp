/*
 * Holds one process-wide level that callers change through the returned reference.
 */
#include "platform/MsProjectDiagnostics.h"

namespace tvplatform {

int& MsProjectDiagnosticLevel()
{
    static int level = 2;
    return level;
}

} // namespace tvplatform
