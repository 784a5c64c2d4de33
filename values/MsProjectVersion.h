#pragma once

#include <functional>
#include <string>
#include <string_view>

// The version texts of the other planning program that a link records (the "type" of a
// document's "DataSource"): "4.0", "4.1", "8.0", "9.0", "10.0", "11.0b", "11.0", "12.0", "14.0",
// "15.0", "16.0".

// The position 1..11 of the first version text equal to the text (case matters); 0 when the
// text is empty or not among them.
int MsProjectVersionIndex(std::string_view version);

// The product name shown for a version index: "" for 0 and for an index outside 0..11.
const char* MsProjectVersionName(int index);

// The version text of an index 1..11; "" for any other index.
const char* MsProjectVersionText(int index);

// Whether the version of an index is installed: never on this platform, which has no installs
// of the other planning program to find.
bool IsMsProjectVersionInstalled(int index);

// The installed version to use for a wanted one (index 0..11): its candidates are tried in a
// fixed order (the wanted one first, then newer ones, then, unless `noOlderFallback`, some older
// ones) and the first installed one is given; the wanted index itself when none is installed.
int ChooseInstalledMsProjectVersion(int requested, bool noOlderFallback, const std::function<bool(int)>& installed);

// The version text that a link with this text uses: that of the best installed version for it,
// or the text itself when it names no known version.
std::string BestInstalledMsProjectVersionText(const std::string& version,
                                              const std::function<bool(int)>& installed = IsMsProjectVersionInstalled);
