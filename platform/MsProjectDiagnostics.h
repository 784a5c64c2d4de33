#pragma once

// The diagnostic level of the live link to the other planning program: 2 when the program
// loads; opening the log file at start-up raises it to 3, whether or not diagnostics are on.
// The link reads it to decide how much it writes to the log.
namespace tvplatform {

int& MsProjectDiagnosticLevel();

} // namespace tvplatform
