/*
 * Supplies the window that acts as the grid's parent and the helpers that drive the grid as a user
 * would. Input goes in as synchronous window messages; what comes back is recorded by the parent,
 * which can also supply cell data and give scripted answers. Setup fixes system sizes, colours and
 * key states before the grid exists, so the pixel numbers in the tests do not depend on the
 * machine. The grid works with the parent and the editors, so both are created before it and
 * released after it.
 */
#include "GridFixture.h"

#include "graphics/DeviceContext.h"

namespace gridtest {

using namespace tvplatform;

RecordingOwner::RecordingOwner()
{
    if (!IsWindowClassRegistered("TestGridOwner"))
        RegisterWindowClass({"TestGridOwner", 0, &RecordingOwner::Procedure});
    m_hwnd = CreateWindowOfClass("TestGridOwner", 0, 0, 400, 300);
    // Messages that arrive during creation find no object yet and take the default path in
    // Procedure.
    SetWindowObject(m_hwnd, this);
}

RecordingOwner::~RecordingOwner()
{
    // Detaching first keeps messages sent by the destruction from reaching this dying object.
    SetWindowObject(m_hwnd, nullptr);
    DestroyWindowHandle(m_hwnd);
}

std::vector<int> RecordingOwner::Codes() const
{
    std::vector<int> codes;
    for (const Notice& n : notices)
        codes.push_back(n.code);
    return codes;
}

int RecordingOwner::Count(int code) const
{
    int count = 0;
    for (const Notice& n : notices)
        count += n.code == code;
    return count;
}

LResult RecordingOwner::Procedure(WindowHandle hwnd, unsigned message, WParam wParam, LParam lParam)
{
    auto* self = static_cast<RecordingOwner*>(WindowObject(hwnd));
    if (!self)
        return DefaultWindowProcedure(hwnd, message, wParam, lParam);
    if (message == kMsgKeyDown || message == kMsgChar) {
        self->keys.emplace_back(message, static_cast<unsigned>(wParam));
        return 0;
    }
    if (message == kMsgCommand) {
        self->commands.emplace_back(wParam, lParam);
        return 0;
    }
    if (message == kMsgMouseMove) {
        self->moves.emplace_back(wParam, lParam);
        return 0;
    }
    if (message != kMsgNotify)
        return DefaultWindowProcedure(hwnd, message, wParam, lParam);
    // The notification structures begin with the header, so its code decides which one lParam
    // points to. Codes not named below are read as GridNotify.
    const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
    Notice notice;
    notice.code = header->code;
    if (header->code == GRN_GETDISPINFO) {
        auto* info = reinterpret_cast<GridDispInfo*>(lParam);
        notice.row = info->item.row;
        notice.col = info->item.col;
        // The callback writes straight into the grid's request. It runs before the notice is
        // stored, so notices it sets off itself are listed ahead of this one.
        if (self->fill)
            self->fill(*info);
    } else if (header->code == GRN_CACHEHINT) {
        notice.range = reinterpret_cast<const GridCacheHint*>(lParam)->range;
    } else {
        const auto* record = reinterpret_cast<const GridNotify*>(lParam);
        notice.row = record->row;
        notice.col = record->col;
    }
    // Stored before the callback, so Count already includes this notice inside it. The answer is
    // looked up afterwards, so the callback can still change it.
    self->notices.push_back(notice);
    if (self->onNotice)
        self->onNotice(notice);
    auto answer = self->answers.find(header->code);
    return answer == self->answers.end() ? 0 : answer->second;
}

void GridFixture::SetUp()
{
    ResetSystemMetrics();
    SetSystemMetric(kSmCxVScroll, 17);
    SetSystemMetric(kSmCyHScroll, 17);
    SetSystemMetric(kSmCxBorder, 0);
    SetSystemMetric(kSmCyBorder, 0);
    SetSystemColor(kColorWindow, kWindow);
    SetSystemColor(kColorWindowText, kWindowText);
    SetSystemColor(kColorHighlight, kHighlight);
    SetSystemColor(kColorHighlightText, 0xFFFFFF);
    SetKeyDown(kVkShift, false);
    SetKeyDown(kVkControl, false);
    // Empties the queue of messages left by whatever ran before.
    DispatchPostedMessages();
    scriptedEditors = std::make_unique<ScriptedInPlaceEditors>();
    editors = scriptedEditors.get();
    owner = std::make_unique<RecordingOwner>();
    grid = std::make_unique<CGridCtrl>();
    grid->SetInPlaceEditors(*editors);
    ASSERT_TRUE(grid->Create(RectI{0, 0, 200, 100}, owner->Handle()));
    owner->Clear();
}

void GridFixture::TearDown()
{
    ReleaseCaptureWindow();
    SetPointerPosition(0, 0, 0);
    // The grid goes first, while its parent window and the editors it was given still exist.
    grid.reset();
    owner.reset();
    scriptedEditors.reset();
    editors = nullptr;
    DispatchPostedMessages();
    SetKeyDown(kVkShift, false);
    SetKeyDown(kVkControl, false);
    ResetSystemMetrics();
}

void GridFixture::Fill(int rows, int cols, int fixedRows, int fixedCols)
{
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(grid->SetRowCount(rows));
    ASSERT_TRUE(grid->SetColumnCount(cols));
    ASSERT_TRUE(grid->SetFixedRowCount(fixedRows));
    ASSERT_TRUE(grid->SetFixedColumnCount(fixedCols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid->SetItemText(r, c, std::to_string(r) + "," + std::to_string(c));
    owner->Clear();
}

void GridFixture::Resize(int width, int height)
{
    ResizeWindow(grid->GetSafeHwnd(), width, height);
}

void GridFixture::Key(unsigned key, bool shift, bool ctrl)
{
    // The send returns after the grid has handled the key, so the modifiers are held just that
    // long and released for the next key.
    SetKeyDown(kVkShift, shift);
    SetKeyDown(kVkControl, ctrl);
    SendWindowMessage(grid->GetSafeHwnd(), kMsgKeyDown, key, 1);
    SetKeyDown(kVkShift, false);
    SetKeyDown(kVkControl, false);
}

void GridFixture::Char(unsigned character)
{
    SendWindowMessage(grid->GetSafeHwnd(), kMsgChar, character, 1);
}

LResult GridFixture::Report(int row, int col, const std::string& text, unsigned key)
{
    GridDispInfo info;
    info.hdr = NotifyHeader{0, kInPlaceEditorId, GRN_ENDEDIT};
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GRI_TEXT | GRI_DATA;
    info.item.data = key;
    info.item.text = text;
    return SendWindowMessage(grid->GetSafeHwnd(), kMsgNotify, kInPlaceEditorId, reinterpret_cast<LParam>(&info));
}

Bitmap GridFixture::Paint()
{
    int width = 0, height = 0;
    ClientSize(grid->GetSafeHwnd(), width, height);
    Bitmap bitmap(width, height);
    // Pixels the grid does not paint stay green.
    bitmap.Fill(0x00FF00);
    DeviceContext dc(bitmap);
    SendWindowMessage(grid->GetSafeHwnd(), kMsgPaint, reinterpret_cast<WParam>(&dc), 0);
    return bitmap;
}

void GridFixture::UseGrid(std::unique_ptr<CGridCtrl> replacement)
{
    grid = std::move(replacement);
    grid->SetInPlaceEditors(*editors);
    ASSERT_TRUE(grid->Create(RectI{0, 0, 200, 100}, owner->Handle()));
    owner->Clear();
}

void GridFixture::Sizes(int width, int height)
{
    for (int c = 0; c < grid->GetColumnCount(); ++c)
        grid->SetColumnWidth(c, width, false);
    for (int r = 0; r < grid->GetRowCount(); ++r)
        grid->SetRowHeight(r, height, false);
    // The sizes above are set with false, and the bars are brought up to date once for the whole
    // change.
    grid->ResetScrollBars();
}

void GridFixture::Mouse(unsigned message, PointI point, unsigned flags)
{
    // The pointer is moved as well, so code that asks for its position agrees with the message.
    // Masking keeps a negative coordinate inside its 16 bits: x = -1 becomes 0xFFFF and leaves y
    // alone.
    SetPointerPosition(grid->GetSafeHwnd(), point.x, point.y);
    SendWindowMessage(grid->GetSafeHwnd(), message, flags,
                      static_cast<LParam>((point.x & 0xFFFF) | ((point.y & 0xFFFF) << 16)));
}

void GridFixture::DoubleClick(PointI point)
{
    // The second press of a double click arrives as its own message in place of a button down, yet
    // is followed by a normal release.
    Down(point);
    Up(point);
    Mouse(kMsgLButtonDblClk, point);
    Up(point);
}

PointI GridFixture::Centre(int row, int col)
{
    RectI rect;
    EXPECT_TRUE(grid->GetCellRect(row, col, rect));
    // Right and bottom are inclusive, so a cell from 95,40 to 189,59 gives 142,49.
    return PointI{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

int GridFixture::CursorAt(PointI point)
{
    // Resetting to 0 keeps a cursor set earlier from being taken for the answer.
    SetCursorNumber(0);
    SetPointerPosition(grid->GetSafeHwnd(), point.x, point.y);
    SendWindowMessage(grid->GetSafeHwnd(), kMsgSetCursor, grid->GetSafeHwnd(), kHitClient | (kMsgMouseMove << 16));
    Move(point);
    return CursorNumber();
}

void GridFixture::Tick(unsigned timer)
{
    SendWindowMessage(grid->GetSafeHwnd(), kMsgTimer, timer, 0);
}

} // namespace gridtest
