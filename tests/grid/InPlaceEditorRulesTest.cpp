/*
 * Checks the rules by which in-place text, list and date editors open, end and report their text.
 * Much of it feeds tables of cases straight to free rule functions, without opening an editor.
 * Reporting is tested in two ways: against EditorOwner, a bare window that logs what ReportEditEnd
 * sends it, and against the fixture's grid, which turns a report into a cell text and a focus
 * move. The record goes out first and the ending key may follow it, so an owner can change, or
 * vanish, between the two.
 */
#include "GridFixture.h"

#include "grid/InPlaceDateTimeRules.h"
#include "grid/InPlaceEditRules.h"
#include "grid/InPlaceListRules.h"

#include <string>
#include <vector>

using namespace gridtest;
using namespace tvplatform;

namespace {

// An owner that keeps every record and key the editors send it.
class EditorOwner
{
public:
    EditorOwner()
    {
        // The destructor leaves the class registered, so a second EditorOwner in the same process
        // finds it in place and skips this step.
        if (!IsWindowClassRegistered("TestEditorOwner"))
            RegisterWindowClass({"TestEditorOwner", 0, &EditorOwner::Procedure});
        handle = CreateWindowOfClass("TestEditorOwner", 0, 0);
        // Until this runs, Procedure finds no object and ignores the message. The window then
        // holds a raw pointer to this object, so an EditorOwner must not be copied or moved while
        // its window lives.
        SetWindowObject(handle, this);
    }
    ~EditorOwner()
    {
        // With destroyOnRecord set, the window may already be gone by now.
        if (IsWindowHandle(handle))
            DestroyWindowHandle(handle);
    }

    WindowHandle handle = 0;
    std::vector<GridDispInfo> records;
    std::vector<unsigned> keys;
    // Makes the window destroy itself while it handles a record, which puts its end exactly
    // between the record and the key that would follow.
    bool destroyOnRecord = false;

private:
    static LResult Procedure(WindowHandle hwnd, unsigned message, WParam wParam, LParam lParam)
    {
        auto* self = static_cast<EditorOwner*>(WindowObject(hwnd));
        if (self && message == kMsgNotify) {
            // lParam points at the sender's record, so a copy is kept; the tests read it after the
            // send has returned.
            self->records.push_back(*reinterpret_cast<const GridDispInfo*>(lParam));
            if (self->destroyOnRecord) {
                // Detached before it is destroyed, so that messages sent during the destruction
                // find no object and leave the logs alone.
                SetWindowObject(hwnd, nullptr);
                DestroyWindowHandle(hwnd);
            }
        } else if (self && message == kMsgKeyDown) {
            self->keys.push_back(static_cast<unsigned>(wParam));
        }
        return 0;
    }
};

using InPlaceEditorRulesTest = GridFixture;

} // namespace

// The opening key alone picks the start mode, and text and list editors differ in one row of the
// table: Tab merely selects the text in an edit, but a list also goes on to type it.
TEST(InPlaceEditRules, TheFirstCharacterDecidesHowTheEditorOpens)
{
    struct Case { const char* name; unsigned key; EditorStart edit; ListStart list; };
    const Case cases[] = {
        {"mouse", kVkLButton, EditorStart::CaretAtEnd, ListStart::CaretAtEnd},
        {"Return", kVkReturn, EditorStart::CaretAtEnd, ListStart::CaretAtEnd},
        {"Tab", kVkTab, EditorStart::SelectAll, ListStart::SelectAllAndType},
        {"Page Up", kVkPageUp, EditorStart::SelectAll, ListStart::SelectAll},
        {"Down", kVkDown, EditorStart::SelectAll, ListStart::SelectAll},
        {"a letter", 'q', EditorStart::SelectAllAndType, ListStart::SelectAllAndType},
        {"F2", kVkF2, EditorStart::SelectAllAndType, ListStart::SelectAllAndType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditStartFor(c.key), c.edit);
        EXPECT_EQ(ListStartFor(c.key), c.list);
    }
    // The plain letter goes as an ordinary character message; 0xE9, beyond ASCII, takes the IME
    // one.
    EXPECT_EQ(TypedCharMessage('a'), kMsgChar);
    EXPECT_EQ(TypedCharMessage(0xE9), kMsgImeChar);
}

TEST_F(InPlaceEditorRulesTest, ALetterTypedOnAFocusedCellOpensAnEditorThatTypesIt)
{
    // Four arguments: 3 rows and 3 columns, of which one row and one column are fixed. Cell (1, 1)
    // is thus the first editable one, and its filled text is "1,1".
    Fill(3, 3, 1, 1);
    grid->SetFocusCell(1, 1);
    Char('q');
    ASSERT_EQ(editors->edits.size(), 1u);
    // The editor receives the cell's old text and the typed letter separately; the letter replaces
    // the text because the start mode selects everything before typing.
    EXPECT_EQ(editors->edits[0].text, "1,1");
    EXPECT_EQ(editors->edits[0].firstChar, unsigned('q'));
    EXPECT_EQ(EditStartFor(editors->edits[0].firstChar), EditorStart::SelectAllAndType);
    EXPECT_EQ(editors->edits[0].id, kInPlaceEditorId);
    // The editor's text is then the letter alone, and the cell takes it.
    ReportEditEnd(grid->GetSafeHwnd(), editors->OpenEditors().back(), kInPlaceEditorId, 1, 1, kVkReturn, "q");
    EXPECT_EQ(grid->GetItemText(1, 1), "q");
}

// Covers two entry points: EditKeyDown judges navigation keys, EditChar judges characters. In the
// first table exitOnArrows stands for a single-line editor. Up then ends the edit, while a
// multi-line editor needs Ctrl+Up, since plain Up moves between its lines. Left and End stay with
// the caret even in a single line.
TEST(InPlaceEditRules, KeysThatEndAnEditAndKeysThatStay)
{
    struct Case { const char* name; unsigned key; bool exitOnArrows; bool ctrl; EditKey action; };
    const Case cases[] = {
        {"Up, single line", kVkUp, true, false, EditKey::End},
        {"Up, multi-line", kVkUp, false, false, EditKey::Keep},
        {"Ctrl+Up, multi-line", kVkUp, false, true, EditKey::End},
        {"Page Down, multi-line", kVkPageDown, false, false, EditKey::Keep},
        {"Left, single line", kVkLeft, true, true, EditKey::Keep},
        {"End, single line", kVkEnd, true, false, EditKey::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditKeyDown(c.key, c.exitOnArrows, c.ctrl), c.action);
    }
    struct CharCase { const char* name; unsigned character; bool wantReturn; EditKey action; };
    // Want-return keeps both Return and Tab in the text, but Escape still cancels with it set.
    const CharCase chars[] = {
        {"Return", kVkReturn, false, EditKey::End},
        {"Return, want-return", kVkReturn, true, EditKey::Keep},
        {"Tab", kVkTab, false, EditKey::End},
        {"Tab, want-return", kVkTab, true, EditKey::Keep},
        {"Escape", kVkEscape, true, EditKey::Cancel},
        {"letter", 'x', false, EditKey::Keep},
    };
    for (const CharCase& c : chars) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditChar(c.character, c.wantReturn), c.action);
    }
}

// EditFinalText swaps each tab for one blank, so "a\tb\t" arrives as "a b " with the trailing
// blank kept. The ending key rides in the item's data field, which is why the mask names both text
// and data.
TEST(InPlaceEditRules, TheReportCarriesMaskFiveTheKeyAndTheTextWithBlanksForTabs)
{
    EditorOwner owner;
    ReportEditEnd(owner.handle, 77, kInPlaceEditorId, 3, 4, kVkTab, EditFinalText("a\tb\t"));
    ASSERT_EQ(owner.records.size(), 1u);
    const GridDispInfo& info = owner.records[0];
    EXPECT_EQ(info.hdr.from, 77u);
    EXPECT_EQ(info.hdr.id, kInPlaceEditorId);
    EXPECT_EQ(info.hdr.code, GRN_ENDEDIT);
    EXPECT_EQ(info.item.mask, 5u);
    EXPECT_EQ(info.item.mask, GRI_TEXT | GRI_DATA);
    EXPECT_EQ(info.item.row, 3);
    EXPECT_EQ(info.item.col, 4);
    EXPECT_EQ(info.item.data, kVkTab);
    EXPECT_EQ(info.item.text, "a b ");
    // Or-ing the remaining fields checks in one step that they are zero, so an owner sees nothing
    // that the mask does not announce.
    EXPECT_EQ(info.item.state | info.item.format | info.item.image | info.item.margin, 0u);
}

// A record is sent in each of these cases, even for Escape or a mouse click (key 0); what varies
// is whether the key follows it. IsReSentKey must agree with what ReportEditEnd really does, so
// both are checked against the same flag.
TEST(InPlaceEditRules, TheEndingKeyTravelsOnUnlessItPagesOrCancels)
{
    struct Case { const char* name; unsigned key; bool sent; };
    const Case cases[] = {
        {"Tab", kVkTab, true},      {"Return", kVkReturn, true},     {"Up", kVkUp, true},
        {"Down", kVkDown, true},    {"Page Up", kVkPageUp, false},   {"Page Down", kVkPageDown, false},
        {"Escape", kVkEscape, false}, {"mouse", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner for each case keeps the counts from adding up.
        EditorOwner owner;
        ReportEditEnd(owner.handle, 1, kInPlaceEditorId, 1, 1, c.key, "x");
        EXPECT_EQ(owner.records.size(), 1u);
        EXPECT_EQ(owner.keys, c.sent ? std::vector<unsigned>{c.key} : std::vector<unsigned>{});
        EXPECT_EQ(IsReSentKey(c.key), c.sent);
    }
}

// The owner's end is tried at two moments. In the first report it dies while handling the record,
// so the key must not follow; in the second the handle is already dead, and the count of records
// stays at 1.
TEST(InPlaceEditRules, AnOwnerThatIsGoneGetsNothing)
{
    EditorOwner owner;
    WindowHandle handle = owner.handle;
    owner.destroyOnRecord = true;
    ReportEditEnd(handle, 1, kInPlaceEditorId, 1, 1, kVkReturn, "x");
    EXPECT_EQ(owner.records.size(), 1u);
    EXPECT_TRUE(owner.keys.empty());  // destroyed while it handled the record
    ReportEditEnd(handle, 1, kInPlaceEditorId, 1, 1, kVkReturn, "x");
    EXPECT_EQ(owner.records.size(), 1u);
}

// Runs the report through the grid. For Return the grid stores the text and then gets the key
// again, which moves the focus from row 1 to row 2. For Escape it drops "typed", leaves the focus
// in place and sends its own owner no end-of-edit notice.
TEST_F(InPlaceEditorRulesTest, ReturnEndsTheEditThenMovesTheFocusDownEscapeKeepsTheText)
{
    Fill(4, 3, 1, 1);
    struct Case { const char* name; unsigned key; const char* text; GridCellId focus; };
    const Case cases[] = {
        {"Return", kVkReturn, "typed", GridCellId(2, 1)},
        {"Escape", kVkEscape, "1,1", GridCellId(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Return case leaves "typed" in the cell and the focus one row down, so both are put
        // back first.
        grid->SetItemText(1, 1, "1,1");
        grid->SetFocusCell(1, 1);
        Char('t');
        ASSERT_EQ(grid->GetEditCell(), GridCellId(1, 1));
        // Cleared after the editor has opened, so that the count below covers the report alone.
        owner->Clear();
        ReportEditEnd(grid->GetSafeHwnd(), editors->OpenEditors().back(), kInPlaceEditorId, 1, 1, c.key, "typed");
        EXPECT_EQ(grid->GetItemText(1, 1), c.text);
        EXPECT_EQ(grid->GetFocusCell(), c.focus);
        EXPECT_EQ(owner->Count(GRN_ENDEDIT), c.key == kVkEscape ? 0 : 1);
        grid->EndEditing();
    }
}

// Growth starts from the editor's left or top edge and stops at the parent's. With left 10, a
// width of 80 gives 90, while 300 would give 310 and is cut to 150. Downwards, a wrapped height of
// 35 exceeds the 20 available, so one line of 15 is added: 30 + 15 = 45, or 40 if the parent ends
// there. An editor whose text fits keeps its size.
TEST(InPlaceEditRules, EditorsGrowToTheirTextButStayInTheParent)
{
    EditorRect rect{10, 10, 60, 30};
    struct Case { const char* name; int width; int parentRight; int right; };
    const Case cases[] = {{"fits", 50, 200, 60}, {"wider", 80, 200, 90}, {"past the parent", 300, 150, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GrownEditRight(rect, c.width, c.parentRight), c.right);
    }
    struct Lines { const char* name; int wrapped; int parentBottom; int bottom; };
    const Lines lines[] = {{"fits", 20, 200, 30}, {"one line more", 35, 200, 45}, {"at the parent's bottom", 35, 40, 40}};
    for (const Lines& c : lines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GrownEditBottom(rect, c.wrapped, 15, c.parentBottom), c.bottom);
    }
}

TEST(InPlaceListRules, TheListShowsAtMostTenLinesAndDropsAtMostSixHundredPixels)
{
    EXPECT_EQ(ListVisibleLines(25), 10);
    EXPECT_EQ(ListVisibleLines(3), 3);
    EXPECT_EQ(ListVisibleLines(0), 0);
    EXPECT_EQ(ListVisibleLines(100000), 10);
    EditorRect cell{0, 20, 80, 40};
    // The cell is 20 high, so ten lines of that height plus the extra 17 are added below its
    // bottom edge: 40 + 200 + 17 = 257.
    EXPECT_EQ(ListRect(cell, ListVisibleLines(25), 17).bottom, 40 + 10 * 20 + 17);
    // The widest entry decides, wherever it stands in the list: 70 + 17 + 8 = 95.
    EXPECT_EQ(ListDropWidth({30, 70, 50}, 17, 8), 70 + 17 + 8);
    std::vector<int> many(100000, 0);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<int>(i % 900);
    // The widest of these is 899, which with the additions would make 924; the limit cuts it to
    // 600. The large count also shows that the rules cope with very long lists.
    EXPECT_EQ(ListDropWidth(many, 17, 8), 600);
}

// Both lookups match a prefix without regard to case and return -1 if nothing fits. One letter can
// fit several options: "b" takes banana, the first of them in list order, and "be" moves on to
// berry.
TEST(InPlaceListRules, OpeningSelectsByPrefixAndTypingCompletesAfterTheFirstOption)
{
    const std::vector<std::string> options{"apple", "banana", "berry", "Blueberry"};
    struct Case { const char* name; const char* text; int initial; int completion; };
    const Case cases[] = {
        {"one letter", "b", 1, 1},
        {"two letters", "be", 2, 2},
        {"case ignored", "BL", 3, 3},
        {"the first option is tried last", "a", 0, 0},
        {"no option", "kiwi", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListInitialSelection(options, c.text), c.initial);
        EXPECT_EQ(ListCompletion(options, c.text), c.completion);
    }
    // "b" completes to banana, whose last five letters are the completed part.
    int found = ListCompletion({"apple", "banana", "berry"}, "b");
    EXPECT_EQ(found, 1);
    // Completion follows letters and blanks, but not a backspace, which would otherwise bring back
    // at once the part the user has just deleted.
    EXPECT_TRUE(ListCompletes(' '));
    EXPECT_TRUE(ListCompletes('b'));
    EXPECT_FALSE(ListCompletes('\b'));
    EXPECT_FALSE(ListCompletes('-'));
}

TEST(InPlaceListRules, TheListReportsItsTextWithoutLeadingBlanks)
{
    // Leading blanks and tabs go, trailing blanks stay; a text of blanks alone becomes empty.
    EXPECT_EQ(ListFinalText("  \tbanana "), "banana ");
    EXPECT_EQ(ListFinalText("   "), "");
    // Restoring compares whole texts, ignoring an option's leading blank but not its case, unlike
    // the prefix lookups above.
    EXPECT_EQ(ListRestoredSelection({" apple", "banana"}, "apple"), 0);
    EXPECT_EQ(ListRestoredSelection({"apple", "banana"}, "Apple"), -1);
    // A drop-down list opens for any of its typed characters tested here, but the editable kind
    // needs Down together with the last flag.
    EXPECT_TRUE(ListDropsAtStart(kComboDropDownList, 'x', false));
    EXPECT_TRUE(ListDropsAtStart(kComboDropDown, kVkDown, true));
    EXPECT_FALSE(ListDropsAtStart(kComboDropDown, kVkDown, false));
    // The last flag holds Down back in the list when the middle one is off; Up still ends the edit
    // with both set. Home stays in the text.
    EXPECT_TRUE(ComboEditKeyEnds(kVkDown, false, false));
    EXPECT_FALSE(ComboEditKeyEnds(kVkDown, false, true));
    EXPECT_TRUE(ComboEditKeyEnds(kVkUp, true, true));
    EXPECT_FALSE(ComboEditKeyEnds(kVkHome, true, false));
}

// Date and time come from different sources when the cell has no usable value: the day from today,
// the time from the default, here 17 May with 8:00. The default's own date is ignored. A valid
// value passes through unchanged, and an invalid one is treated like an empty one.
TEST(InPlaceDateTimeRules, ANullDateOpensOnTodayAtTheDefaultTimeOfDay)
{
    DateValue today = MakeDateValue(2024, 5, 17, 16, 42);
    DateValue defaultTime = MakeDateValue(2020, 1, 1, 8, 0);
    EXPECT_TRUE(DateValuesEqual(DateTimeShown(DateValue::Empty(), defaultTime, today), MakeDateValue(2024, 5, 17, 8, 0)));
    DateValue value = MakeDateValue(2023, 2, 3, 9, 15);
    EXPECT_TRUE(DateValuesEqual(DateTimeShown(value, defaultTime, today), value));
    // With an empty default too, the day is left without a time of day.
    EXPECT_TRUE(DateValuesEqual(DateTimeShown(DateValue::Invalid(), DateValue::Empty(), today), MakeDateValue(2024, 5, 17)));
    EXPECT_TRUE(DateTimeOpensCalendar(kVkF4, false));
    EXPECT_TRUE(DateTimeOpensCalendar(kVkDown, true));
    EXPECT_FALSE(DateTimeOpensCalendar(kVkDown, false));
}

// A picture's letter count sets its form: for March, M gives 3, MM gives 03, MMM gives Mar and
// MMMM the full name. H counts to 24 and h to 12, so 14 becomes 2 or 02. Text in single quotes is
// copied as it stands, which keeps the h in 'h' from being read as an hour.
TEST(InPlaceDateTimeRules, PicturesShowTheValueAndUnreadableTypingIsReportedAsTyped)
{
    CDateType dateType;
    DateValue value = MakeDateValue(2024, 3, 9, 14, 5, 7);
    struct Case { const char* picture; const char* text; };
    const Case cases[] = {
        {"MM/dd/yyyy h:mm tt", "03/09/2024 2:05 PM"},
        {"dd.MM.yyyy HH:mm", "09.03.2024 14:05"},
        {"d M yy H:m:s t", "9 3 24 14:5:7 P"},
        {"dddd, MMMM d", "Saturday, March 9"},
        {"ddd MMM 'at' hh'h'", "Sat Mar at 02h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FormatDatePicture(c.picture, value, dateType), c.text);
    }
    EXPECT_EQ(FormatDatePicture("dd", DateValue::Empty(), dateType), "");
    std::string typed = "the 32nd\tof May";
    // A non-null pointer means typing that could not be read as a date; it wins over the shown
    // text, with its tab made a blank. Null reports the shown text.
    EXPECT_EQ(DateTimeFinalText(&typed, "03/09/2024"), "the 32nd of May");
    EXPECT_EQ(DateTimeFinalText(nullptr, "03/09/2024 2:05 PM"), "03/09/2024 2:05 PM");
}
