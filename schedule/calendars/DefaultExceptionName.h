#pragma once

// The name an exchanged calendar exception gets when its rule has no text of its own:
// "Non-standard hours" for one with working periods, "Non-working" for one without.
const char* DefaultExceptionName(bool hasPeriods);
