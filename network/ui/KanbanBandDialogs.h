#pragma once

class KanbanProgressBandsDlg;
class KanbanTextBandsDlg;
class wxWindow;

// The Progress Bands dialog (412) and the Text Bands dialog (1159) over their tables: a grid
// (511) of one row per band whose typed cells the table accepts or refuses, and the band
// buttons. True for OK, the table then holding the result.
bool RunProgressBandsDialog(wxWindow* parent, KanbanProgressBandsDlg& table);
bool RunTextBandsDialog(wxWindow* parent, KanbanTextBandsDlg& table);
