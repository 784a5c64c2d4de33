/*
 * Edits a date value through a picker that knows nothing of the cell. Edit packs the value, its
 * status, the picture and two callbacks into a request: one turns a number into text, the other
 * turns typed text into a number. The date type behind both is the owner's or, without one, one
 * loaded from the locale. EndEdit closes the picker and then moves the focus.
 */
#include "grid/GridCellDateTime.h"

#include "grid/GridCellDropButton.h"
#include "grid/GridCtrl.h"
#include "grid/InPlaceDateTimeRules.h"
#include "platform/InPlaceEditors.h"
#include "values/DateType.h"

#include <ctime>

namespace {

DateValue LocalNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return DateValue::Invalid();
    // The tm fields count years from 1900 and months from 0, so March 2024 arrives as 124 and 2
    // and is passed on as 2024 and 3.
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

// The clock is read once and the default copies the value, so both start equal. This relies on
// m_dtValue being declared before m_dtDefault, because members are initialised in that order.
CGridCellDateTime::CGridCellDateTime() : m_dtValue(LocalNow()), m_dtDefault(m_dtValue) {}

const GridCellClass& CGridCellDateTime::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellDateTime",
                                         [] { return std::unique_ptr<CGridCellBase>(new CGridCellDateTime); }};
    return cellClass;
}

bool CGridCellDateTime::Draw(tvplatform::DeviceContext& dc, int row, int col, tvplatform::RectI rect, bool eraseBkgnd)
{
    DrawCellDropButton(*this, dc, rect);
    // The editor shows the text while it runs.
    return DrawBlank(IsFocused() && IsEditing(), dc, row, col, rect, eraseBkgnd);
}

bool CGridCellDateTime::GetTextRect(tvplatform::RectI& rect)
{
    TopMargin(rect);
    return CGridCell::GetTextRect(rect);
}

bool CGridCellDateTime::Edit(int row, int col, tvplatform::RectI rect, tvplatform::PointI point, unsigned id,
                             unsigned firstChar)
{
    if (!m_pGrid)
        return false;
    m_bEditing = true;
    // A click on the button replaces the caller's character with F4; elsewhere the character goes
    // on to the editor unchanged.
    if (PointOnDropButton(rect, point))
        firstChar = tvplatform::kVkF4;
    // A cell whose owner set no date type shows and reads dates as the user's locale does.
    CDateType dateType;
    if (m_pDateType)
        dateType = *m_pDateType;
    else
        dateType.LoadFromLocale();
    std::string picture = dateType.GetDateTimeCtrlFormat();
    tvplatform::DateTimeRequest request;
    request.value = m_dtValue.m_dt;
    // The status travels beside the number, as the number alone cannot say whether the value is a
    // valid date.
    request.valueStatus = m_dtValue.m_status;
    request.format = picture;
    request.parent = m_pGrid->GetSafeHwnd();
    request.rect = {rect.left, rect.top, rect.right, rect.bottom};
    request.id = id;
    request.row = row;
    request.column = col;
    request.defaultValue = m_dtDefault.m_dt;
    request.defaultStatus = m_dtDefault.m_status;
    request.firstChar = firstChar;
    // The editor keeps its own copies: the cell may go before the editor does.
    request.show = [dateType, picture](double value) {
        return FormatDatePicture(picture, DateValue{value, DATE_VALID}, dateType);
    };
    // A local is needed because a lambda cannot capture a member by name, and capturing this would
    // tie the callback to the cell's lifetime.
    DateValue defaultTime = m_dtDefault;
    request.parse = [dateType, defaultTime](const std::string& typed, double& value) {
        DateValue parsed;
        // Both tests must pass before value is written, so text that fails to parse, or parses to
        // a date that is not valid, leaves the caller's number alone.
        if (!dateType.ParseDateValue(typed, parsed, defaultTime) || !parsed.IsValid())
            return false;
        value = parsed.m_dt;
        return true;
    };
    return TakeEditor(Editors().CreateDateTime(request));
}

bool CGridCellDateTime::EndEdit()
{
    auto& editors = Editors();
    if (!m_pEditWnd || !editors.IsEditor(m_pEditWnd))
        return false;
    // The owner's handling of the report may delete this cell: nothing of it is read after.
    tvplatform::WindowHandle grid = m_pGrid ? m_pGrid->GetSafeHwnd() : 0;
    editors.EndEdit(m_pEditWnd);
    // The grid's window may be gone as well after the report, so the handle saved beforehand is
    // tested before it gets the focus.
    if (tvplatform::IsWindowHandle(grid))
        tvplatform::SetFocusWindow(grid);
    return true;
}
