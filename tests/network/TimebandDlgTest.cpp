// The Format Timescale dialog's rules and the command that records its changes.
#include "NetworkViewFixture.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "network/NetworkViewHost.h"
#include "network/TimebandDlg.h"
#include "platform/CommandIds.h"
#include "records/FontSet.h"
#include "viewstyles/NetworkPositions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the Format Timescale dialog object first by itself, then through the view's command. The
// first three tests create no view: they load a style or set the dialog's public fields, call its
// handlers and read the results back. The last test gives the view a window that answers the
// dialog by script, so one command runs the whole path from edited dialog to changed style,
// history entry and hint. Loaded fills the lists before it loads the style, and the selections the
// tests read are positions in such lists, with -1 for none.
class TimebandDlgTest : public NetworkViewTest
{
protected:
    // A dialog over the project's lists, with three font families (one given twice).
    CTimebandDlg Loaded(const CTimebandStyle& style)
    {
        CTimebandDlg dialog;
        dialog.FillLists(&Records(), {"Liberation Serif", "DejaVu Sans", "Liberation Serif"});
        dialog.LoadFromStyle(style);
        return dialog;
    }
};

TEST_F(TimebandDlgTest, LoadsAndStoresTheBandSettings)
{
    CTimebandStyle style;
    style.m_units = 3;
    style.m_show = false;
    style.m_headerCell.m_font.m_faceName = "No Such Face";
    // Strikeout and orientation must survive the round trip; italic is set so that its removal
    // below can be seen.
    style.m_headerCell.m_font.m_flags = FSF_STRIKEOUT | FSF_TOP_BOTTOM | FSF_ITALIC;
    // A size stored as -9 is offered as "9" and has to come back with its sign.
    style.m_headerCell.m_font.m_size = -9;
    style.m_headerCell.m_bkcolor = kColorNone;
    CTimebandDlg dialog = Loaded(style);
    EXPECT_EQ(dialog.FontNames(), (std::vector<std::string>{"DejaVu Sans", "Liberation Serif"}));
    EXPECT_EQ(CTimebandDlg::UnitNames()[static_cast<std::size_t>(dialog.m_units)], "Weeks");
    EXPECT_EQ(dialog.FontSelection(), -1) << "a face not installed shows no selection";
    EXPECT_EQ(CTimebandDlg::SizeNames()[static_cast<std::size_t>(dialog.SizeSelection())], "9");
    EXPECT_EQ(dialog.m_fillColor, 0xFF000000u) << "no fill as the picker shows it";
    EXPECT_FALSE(dialog.m_bandsHidden);
    EXPECT_FALSE(dialog.Formats().empty());
    EXPECT_GE(dialog.FieldSelection(), 0) << "Start is a date field offered for bands";

    dialog.m_bold = true;
    dialog.m_italic = false;
    // Storing goes into a copy of the loaded style, so a flag the dialog does not write stays as
    // it was.
    CTimebandStyle stored = style;
    dialog.StoreToStyle(stored);
    EXPECT_EQ(stored.m_units, 3);
    // The style came in with its bands off, yet the dialog opened with m_bandsHidden false, so
    // storing turns them on.
    EXPECT_TRUE(stored.m_show);
    // With no face selected an empty name is stored; the copy still held "No Such Face", so the
    // store did overwrite it.
    EXPECT_EQ(stored.m_headerCell.m_font.m_faceName, "");
    EXPECT_EQ(stored.m_headerCell.m_font.m_flags, FSF_STRIKEOUT | FSF_TOP_BOTTOM | FSF_BOLD)
        << "strikeout and orientation kept, bold and italic from the dialog";
    EXPECT_EQ(stored.m_headerCell.m_font.m_size, -9);
    EXPECT_EQ(stored.m_headerCell.m_bkcolor, kColorNone);

    // Minutes are not offered: no selection, and 0 goes back.
    style.m_units = 0;
    dialog = Loaded(style);
    EXPECT_EQ(dialog.m_units, -1);
    // The target still holds 3 from the first half, so the 0 can only come from this call.
    dialog.StoreToStyle(stored);
    EXPECT_EQ(stored.m_units, 0);
}

TEST_F(TimebandDlgTest, UnitsSelectTheFifthFormatAndCountFromFollowsTheFormat)
{
    CTimebandDlg dialog = Loaded(CTimebandStyle());
    // Starting from format 1 makes the jump to 4 visible when the units change.
    dialog.OnFormatChanged(1);
    dialog.OnUnitsChanged(4);
    EXPECT_EQ(dialog.m_format, 4);
    std::vector<std::string> quarters;
    // The dialog counts units from 0 and the style from 1: entry 4 in the dialog is unit 5 here,
    // just as unit 0 became -1 above.
    Records().Settings().DisplayDates().ListTickLabelFormats(5, quarters, false);
    EXPECT_EQ(dialog.Formats(), quarters);
    // Formats 1 and 3 are the ends of the enabled range, 0 and 4 its outer neighbours.
    const struct { int format; bool enabled; } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        dialog.OnFormatChanged(c.format);
        EXPECT_EQ(dialog.IsCountFromEnabled(), c.enabled);
    }
}

TEST_F(TimebandDlgTest, TheCountIsAnIntegerFrom1To999AndTheSpinStaysInside)
{
    // Text that is no integer gets its own message, apart from the range message; blanks around a
    // number are accepted, and success leaves the message empty.
    const struct { const char* text; bool ok; const char* message; } cases[] = {
        {"0", false, "Enter an integer between 1 and 999."},
        {"1000", false, "Enter an integer between 1 and 999."},
        {"-3", false, "Enter an integer between 1 and 999."},
        {"2x", false, "Enter an integer."},
        {"", false, "Enter an integer."},
        {" 7 ", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CTimebandDlg dialog;
        dialog.m_countText = c.text;
        std::string message;
        EXPECT_EQ(dialog.Validate(message), c.ok);
        EXPECT_EQ(message, c.message);
    }
    CTimebandDlg dialog;
    dialog.m_countText = "999";
    // The spin works on the text itself: 999 + 1 and 1 - 1 leave it alone, 1 + 1 gives "2".
    dialog.SpinCount(1);
    EXPECT_EQ(dialog.m_countText, "999");
    dialog.m_countText = "1";
    dialog.SpinCount(-1);
    EXPECT_EQ(dialog.m_countText, "1");
    dialog.SpinCount(1);
    EXPECT_EQ(dialog.m_countText, "2");
}

// Answers the Format Timescale dialog: Cancel, or OK after the change.
class TimebandWindow : public INetworkViewWindow
{
public:
    bool RunTimebandDialog(CTimebandDlg& dialog) override
    {
        ++shown;
        // Calling an empty std::function would throw, and the first two runs set no change. Edits
        // go straight into the caller's dialog, before the answer is returned.
        if (change)
            change(dialog);
        return ok;
    }
    int shown = 0;
    bool ok = false;
    std::function<void(CTimebandDlg&)> change;
};

TEST_F(TimebandDlgTest, FormatTimescaleRecordsOnlyConfirmedChangesWithTheirHint)
{
    MakeOutline({1, 1, 1, 1});
    Link(1, 2);
    Link(3, 4);
    SelectView(1, false);
    TimebandWindow window;
    CreateView(window);
    EXPECT_TRUE(Query(ID_FORMAT_TIMEBANDS).m_enabled);
    const std::string before = UndoText();

    View().OnCommand(ID_FORMAT_TIMEBANDS);
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(UndoText(), before) << "cancelled: no entry";

    // OK with the band layout as it was (bands were off: the dialog shows them) → 16; then a
    // label change only → 21.
    window.ok = true;
    // Old hints are dropped so that the last code read below comes from this command.
    DocumentTest::m_view.hints.clear();
    View().OnCommand(ID_FORMAT_TIMEBANDS);
    EXPECT_TRUE(Style().m_bandStyle.m_show);
    EXPECT_EQ(DocumentTest::m_view.Codes().back(), 16);
    EXPECT_EQ(UndoText(), "Undo Format Timescale");
    // The bands are on by now, so the label position is the sole difference and the other hint
    // code is due.
    window.change = [](CTimebandDlg& dialog) { dialog.m_position = 1; };
    DocumentTest::m_view.hints.clear();
    View().OnCommand(ID_FORMAT_TIMEBANDS);
    EXPECT_EQ(Style().m_bandStyle.m_position, 1);
    EXPECT_EQ(DocumentTest::m_view.Codes().back(), 21);

    // A locked chart whose count changes is unlocked; Undo locks it with every cell back.
    View().OnCommand(ID_ND_LOCK);
    // Read after locking and before the count changes, as the state Undo must restore; keys start
    // at 1, hence key - 1 as the index.
    std::vector<std::pair<int, int>> cells;
    for (TaskKey key = 1; key <= 4; ++key)
        cells.push_back(Cell(key));
    window.change = [](CTimebandDlg& dialog) {
        // The count is edited as text, so the answer validates it before OK is returned; the style
        // then holds the number 2.
        dialog.m_countText = "2";
        std::string message;
        EXPECT_TRUE(dialog.Validate(message));
    };
    View().OnCommand(ID_FORMAT_TIMEBANDS);
    EXPECT_EQ(Style().m_bandStyle.m_count, 2);
    EXPECT_FALSE(Style().m_locked);
    // A single Undo has to bring back both the lock and the count of 1.
    Doc().GetActionManager().Undo();
    EXPECT_TRUE(Style().m_locked);
    EXPECT_EQ(Style().m_bandStyle.m_count, 1);
    for (TaskKey key = 1; key <= 4; ++key)
        EXPECT_EQ(Cell(key), cells[static_cast<std::size_t>(key - 1)]) << key;
}

} // namespace
