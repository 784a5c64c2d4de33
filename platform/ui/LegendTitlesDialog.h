#pragma once

class wxWindow;
namespace tvplatform {
class ILegendTitles;
}

// The Legend Fields dialog (519) over the titles: a grid (511) of one row per category under the
// titles' headings ("Name", "Title"), the names read-only and the titles typed in place, with
// "&Reset", "&Clear All" and "&Set as Default" (1001-1003), OK, Cancel and Help. True for OK,
// the titles then holding what the grid shows.
bool RunLegendTitlesDialog(wxWindow* parent, tvplatform::ILegendTitles& titles);
